# Test helper: a keyboard command from somewhere else than the program under test.  It stays
# resident on the timer tick (INT 1Ch) and, about 5 s (91 ticks) after it was started, sends the
# keyboard 0xED and, one tick later, the BIOS's own lock lights: the keyboard answers each with 0xFA,
# which whatever owns the keyboard interrupt then sees without having asked for it.
	.code16
	.text
	.globl	_start
_start:
	jmp	install

old_int1c:
	.word	0, 0
ticks_left:
	.word	91
stage:
	.byte	0			# 0 waiting, 1 command sent, 2 done

int1c:
	cmpb	$2, %cs:stage
	je	chain
	decw	%cs:ticks_left
	jnz	chain
	push	%ax
	push	%cx
	push	%ds
	mov	$0x40, %ax
	mov	%ax, %ds
	mov	$0xffff, %cx		# until the controller has taken its last byte, or give up waiting
1:	inb	$0x64, %al
	testb	$0x02, %al
	loopnz	1b
	cmpb	$0, %cs:stage
	jne	2f
	mov	$0xed, %al
	jmp	3f
2:	mov	0x17, %al		# BIOS lock states, bits 4-6: Scroll, Num, Caps
	shr	$4, %al
	and	$0x07, %al
3:	outb	%al, $0x60
	incb	%cs:stage
	movw	$1, %cs:ticks_left
	pop	%ds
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
