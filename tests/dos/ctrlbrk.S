# Test helper: makes Ctrl + Scroll Lock act as Ctrl-Break, which DOSBox's keyboard never sends.
# It stays resident on the BIOS's keyboard intercept (INT 15h, function 4Fh, called for every byte) and,
# for a Scroll Lock press while the BIOS sees a Ctrl key held, does what a PC BIOS does for Ctrl-Break:
# empties the key buffer, stores the key value 0000, sets the break flag and issues INT 1Bh.
	.code16
	.text
	.globl	_start
_start:
	jmp	install

old_int15:
	.word	0, 0

int15:
	cmp	$0x4f, %ah
	jne	chain
	cmp	$0x46, %al		# Scroll Lock pressed
	jne	chain
	push	%ds
	push	%ax
	mov	$0x40, %ax
	mov	%ax, %ds
	testb	$0x04, 0x17		# either Ctrl held, by the BIOS's shift flags
	jz	not_break
	mov	0x1a, %ax		# key buffer empty: tail = head
	mov	%ax, 0x1c
	orb	$0x80, 0x71		# the BIOS's break flag
	push	%cx
	mov	$0x05, %ah		# store the key value 0000
	xor	%cx, %cx
	int	$0x16
	pop	%cx
	int	$0x1b
	pop	%ax
	pop	%ds
	clc				# carry clear: the BIOS drops the byte
	lret	$2
not_break:
	pop	%ax
	pop	%ds
chain:
	ljmp	*%cs:old_int15

install:
	mov	$0x3515, %ax
	int	$0x21
	mov	%bx, old_int15
	mov	%es, old_int15 + 2
	mov	$0x2515, %ax
	mov	$int15, %dx
	int	$0x21
	mov	$0x3100, %ax		# stay resident, status 0
	mov	$0x20, %dx		# 512 bytes from the PSP on: the handler and then some
	int	$0x21
