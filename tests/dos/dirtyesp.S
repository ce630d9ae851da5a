# Test helper: a resident program that hooks INT 21h and returns from every call with bits 16-31 of ESP
# set and the direction flag set, as a careless BIOS extension, TSR or DOS extender may. Real-mode code
# that only uses SP never notices; compiled code that addresses its stack through ESP does.
	.code16
	.text
	.globl	_start
_start:
	jmp	install

old_int21:
	.word	0, 0

int21:
	pushf				# DOS does the work, as if called directly
	lcall	*%cs:old_int21
	leal	0x5a5a0000(%esp), %esp	# dirty the upper half; lea leaves DOS's flags alone
	std
	lret	$2			# return with DOS's flags (carry, zero), not the caller's

install:
	mov	$0x3521, %ax
	int	$0x21
	mov	%bx, old_int21
	mov	%es, old_int21 + 2
	mov	$0x2521, %ax
	mov	$int21, %dx
	int	$0x21
	mov	$0x3100, %ax		# stay resident, status 0
	mov	$0x20, %dx		# 512 bytes from the PSP on: the handler and then some
	int	$0x21
