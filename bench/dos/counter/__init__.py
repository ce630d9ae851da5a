"""The DOS instruction counter's machinery: the built program in the Unicorn CPU emulator."""
