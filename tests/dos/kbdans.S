# Test helper: makes the keyboard answer while a program runs. It stays resident on the timer tick
# (INT 1Ch) and, about a second after it was started, sends the keyboard the set-lights command:
# 0xED on one tick and the value 0 on the next, each written to port 0x60. A keyboard answers each
# byte with 0xFA on IRQ 1, so the acknowledge bytes reach whatever keyboard handler is installed.
	.code16
	.text
	.globl	_start
_start:
	jmp	install

old_int1c:
	.word	0, 0
ticks:
	.word	18			# 18.2 ticks a second
step:
	.byte	0			# 0 counting down, 1 command sent, 2 value sent

int1c:
	cmpb	$2, %cs:step
	je	chain
	decw	%cs:ticks
	jnz	chain
	push	%ax
	push	%cx
	mov	$0xffff, %cx		# the controller's input buffer empty, or give up waiting
wait_input:
	in	$0x64, %al
	test	$0x02, %al
	loopnz	wait_input
	mov	$0xed, %al
	cmpb	$0, %cs:step
	je	send
	xor	%al, %al		# every light off
send:
	out	%al, $0x60
	incb	%cs:step
	movw	$1, %cs:ticks		# the value on the next tick
	pop	%cx
	pop	%ax
chain:
	ljmp	*%cs:old_int1c

install:
	mov	$0x351c, %ax
	int	$0x21
	mov	%bx, old_int1c
	mov	%es, old_int1c + 2
	mov	$0x251c, %ax
	mov	$int1c, %dx
	int	$0x21
	mov	$0x3100, %ax		# stay resident, status 0
	mov	$0x20, %dx		# 512 bytes from the PSP on: the handler and then some
	int	$0x21
