# Test helper: reads keys through the BIOS (INT 16h, function 10h) until Esc and prints each 16-bit key value
# as four hex digits and CR LF on standard output. It also draws on the text screen, for the screen checks:
# "keyecho" in attribute 1Eh at the top left, and the character of each key read in row 3 in attribute 0Ah.
# Exit status: the number of keys read before Esc.
	.code16
	.text
	.globl	_start
_start:
	cld
	mov	$0x0600, %ax		# clear the whole screen in attribute 07h
	mov	$0x07, %bh
	xor	%cx, %cx
	mov	$0x184f, %dx
	int	$0x10

	mov	$0xb800, %ax
	mov	%ax, %es
	xor	%di, %di
	mov	$title, %si
	mov	$0x1e, %ah
1:	lodsb
	test	%al, %al
	jz	next_key
	stosw
	jmp	1b

next_key:
	mov	$0x10, %ah
	int	$0x16
	cmp	$0x01, %ah		# Esc ends the loop
	je	done

	mov	count, %di		# the key's character in row 3, column count+1
	shl	%di
	add	$2 * 80 * 2, %di
	mov	%ax, %dx
	mov	$0x0a, %ah
	stosw
	incw	count

	mov	$line, %di		# four hex digits, high nibble first
	mov	$4, %cx
2:	rol	$4, %dx
	mov	%dl, %al
	and	$0x0f, %al
	add	$'0', %al
	cmp	$'9', %al
	jbe	3f
	add	$'a' - '9' - 1, %al
3:	mov	%al, (%di)
	inc	%di
	loop	2b

	mov	$0x40, %ah
	mov	$1, %bx
	mov	$6, %cx
	mov	$line, %dx
	int	$0x21
	mov	$0x4201, %ax		# seek by 0: DOSBox then hands the line to the host file at once,
	xor	%cx, %cx		# so that a harness waiting on it sees it (commit, 68h, does not)
	xor	%dx, %dx
	int	$0x21
	jmp	next_key

done:
	mov	count, %al
	mov	$0x4c, %ah
	int	$0x21

title:	.asciz	"keyecho"
line:	.ascii	"0000\r\n"
count:	.word	0
