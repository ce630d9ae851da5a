# Test helper: ERRTOOUT.COM PROG.COM ARGS runs PROG.COM ARGS with standard error sent where standard
# output goes, and ends with PROG's exit status. DOSBox-X's shell has no 2> redirection, and a
# scenario's run line sends standard output to OUT.TXT, so both streams land there in the order they
# were written. 8086 instructions only: it runs on every processor a scenario emulates.
	.code16
	.text
	.globl	_start
_start:
	mov	$stack_top, %sp
	mov	$0x4a00, %ax		# keep only this program's image and stack: the child needs the rest
	mov	$(image_end - _start + 0x100 + 15) / 16, %bx
	int	$0x21
	mov	$0x4600, %ax		# handle 2 becomes a copy of handle 1
	mov	$1, %bx
	mov	$2, %cx
	int	$0x21

	# The tail at 80h: a length, then " PROG.COM ARGS" and CR. The first word is the program's path,
	# the rest its own tail.
	mov	$0x81, %si
	mov	0x80, %cl
	xor	%ch, %ch
skip_blanks:
	jcxz	usage
	cmpb	$' ', (%si)
	jne	name_start
	inc	%si
	dec	%cx
	jmp	skip_blanks
name_start:
	mov	$path, %di
copy_name:
	jcxz	name_end
	mov	(%si), %al
	cmp	$' ', %al
	je	name_end
	mov	%al, (%di)
	inc	%si
	inc	%di
	dec	%cx
	jmp	copy_name
name_end:
	movb	$0, (%di)
	mov	$tail + 1, %di		# what is left, blank first as DOS gives it, then CR
	mov	%cl, tail
	rep	movsb
	movb	$0x0d, (%di)

	mov	%cs, %ax
	mov	%ax, block_tail + 2
	mov	%ax, block_fcb1 + 2
	mov	%ax, block_fcb2 + 2
	mov	$path, %dx
	mov	$block, %bx
	mov	$0x4b00, %ax
	int	$0x21
	mov	%cs, %bx		# DOS 2 loses every register but CS and IP
	mov	%bx, %ds
	mov	%bx, %es
	cli
	mov	%bx, %ss
	mov	$stack_top, %sp
	sti
	jc	failed
	mov	$0x4d00, %ax		# the child's exit status
	int	$0x21
	mov	$0x4c, %ah
	int	$0x21

failed:
	mov	$cannot_run, %dx
	jmp	say
usage:
	mov	$usage_text, %dx
say:
	mov	$0x09, %ah
	int	$0x21
	mov	$0x4cff, %ax
	int	$0x21

usage_text:
	.ascii	"usage: ERRTOOUT PROG.COM [ARGS]\r\n$"
cannot_run:
	.ascii	"ERRTOOUT: cannot run the program\r\n$"
block:
	.word	0			# the environment: this program's
block_tail:
	.word	tail, 0
block_fcb1:
	.word	blank_fcb, 0
block_fcb2:
	.word	blank_fcb, 0
blank_fcb:
	.byte	0
	.ascii	"           "
	.byte	0, 0, 0, 0
path:
	.skip	128
tail:
	.skip	130
	.balign	2
	.skip	256
stack_top:
image_end:
