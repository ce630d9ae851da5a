# Test helper: leaves the keyboard dead on purpose, for the harness's own test. It stays resident with a
# keyboard interrupt handler that reads and drops every byte, so the DOS prompt never sees another key.
	.code16
	.text
	.globl	_start
_start:
	jmp	install

handler:
	push	%ax
	in	$0x60, %al
	mov	$0x20, %al		# end of interrupt, and nothing passed on
	out	%al, $0x20
	pop	%ax
	iret

install:
	mov	$0x2509, %ax
	mov	$handler, %dx
	int	$0x21
	mov	$0x3100, %ax		# stay resident, status 0
	mov	$0x20, %dx		# 512 bytes from the PSP on: the handler and then some
	int	$0x21
