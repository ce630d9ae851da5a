# Test helper: saves the 80x25 text screen (4000 bytes at B800:0000) to the file named on its command line.
# Exit status 0 when the whole screen was written, 1 otherwise. Needs nothing but DOS.
	.code16
	.text
	.globl	_start
_start:
	cld
	movzbw	0x80, %cx		# command tail: length at 0x80, text from 0x81
	mov	$0x81, %si
	mov	%si, %bx
	add	%cx, %bx		# bx = end of the tail
skip_blanks:
	cmp	%bx, %si
	jae	usage
	mov	(%si), %al
	cmp	$' ', %al
	je	1f
	cmp	$'\t', %al
	jne	name_found
1:	inc	%si
	jmp	skip_blanks
name_found:
	mov	%si, %dx		# dx = file name
find_end:
	cmp	%bx, %si
	jae	name_ends
	mov	(%si), %al
	cmp	$' ', %al
	jbe	name_ends		# blank, tab or the closing CR
	inc	%si
	jmp	find_end
name_ends:
	movb	$0, (%si)

	mov	$0x3c00, %ax		# create or truncate, normal attributes
	xor	%cx, %cx
	int	$0x21
	jc	failed
	mov	%ax, %bx

	push	%ds
	mov	$0xb800, %ax
	mov	%ax, %ds
	xor	%dx, %dx
	mov	$4000, %cx
	mov	$0x40, %ah
	int	$0x21
	pop	%ds
	jc	failed
	cmp	$4000, %ax
	jne	failed

	mov	$0x3e, %ah
	int	$0x21
	jc	failed
	mov	$0x4c00, %ax
	int	$0x21

usage:
	mov	$usage_text, %dx
	jmp	report
failed:
	mov	$failed_text, %dx
report:
	mov	$0x09, %ah		# to the console, not to a redirected standard output
	int	$0x21
	mov	$0x4c01, %ax
	int	$0x21

usage_text:	.ascii	"usage: SCRSAVE file\r\n$"
failed_text:	.ascii	"SCRSAVE: could not write the file\r\n$"
