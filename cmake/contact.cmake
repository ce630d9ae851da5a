# The maintainer contact line that the test program prints under its banner; only the banner's
# object is built with it (test/banner.cpp), so another contact rebuilds nothing else.
set(VEXEL_CONTACT "vexel maintainers <bugs@vexel.invalid>" CACHE STRING
    "Maintainer contact line printed by the test program")
