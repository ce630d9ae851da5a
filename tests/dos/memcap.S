# Test helper: MEMCAP.COM N leaves only N KiB of memory free for the next program. It stays resident and,
# before that, takes all the memory above an N KiB hole for itself, so the next program's block is the
# hole (less its environment): a program block smaller than 64 KiB, with memory in use right above it.
	.code16
	.text
	.globl	_start
	.set	RESIDENT_PARAS, 0x20	# 512 bytes from the PSP on: the code and then some
_start:
	cld
	mov	$0x81, %si		# the command tail: blanks, then decimal digits
	xor	%bx, %bx
next_char:
	lodsb
	cmp	$' ', %al
	je	next_char
	sub	$'0', %al
	cmp	$9, %al
	ja	parsed
	imul	$10, %bx, %bx
	xor	%ah, %ah
	add	%ax, %bx
	jmp	next_char
parsed:
	test	%bx, %bx
	jz	fail
	cmp	$600, %bx
	ja	fail
	shl	$6, %bx			# KiB to paragraphs
	mov	%bx, hole_paras

	mov	$0x4a, %ah		# shrink to the resident size (ES is the PSP)
	mov	$RESIDENT_PARAS, %bx
	int	$0x21
	jc	fail
	mov	$0x48, %ah		# the hole first, so that everything else lies above it
	mov	hole_paras, %bx
	int	$0x21
	jc	fail
	mov	%ax, hole_seg
	mov	$0x48, %ah		# the rest: ask too much to learn the largest block, then take it
	mov	$0xffff, %bx
	int	$0x21
	test	%bx, %bx
	jz	free_hole
	mov	$0x48, %ah
	int	$0x21
	jc	fail
free_hole:
	mov	hole_seg, %es
	mov	$0x49, %ah
	int	$0x21
	jc	fail
	mov	$0x3100, %ax		# stay resident, status 0; the rest stays taken
	mov	$RESIDENT_PARAS, %dx
	int	$0x21

fail:
	mov	$0x40, %ah
	mov	$2, %bx
	mov	$message_end - message, %cx
	mov	$message, %dx
	int	$0x21
	mov	$0x4c01, %ax
	int	$0x21

message:
	.ascii	"MEMCAP N: N KiB from 1 to 600, and that much free\r\n"
message_end:
hole_paras:
	.word	0
hole_seg:
	.word	0
