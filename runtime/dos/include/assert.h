/* assert for DOS programs: the expression, file and line on standard error, then the program ends with status 3. */
/* No include guard: each inclusion follows the NDEBUG of its place, as C says. */
#undef assert
#ifdef NDEBUG
#define assert(e) ((void)0)
#else
#ifdef __cplusplus
extern "C" {
#endif
/* Writes "Assertion failed: EXPR, file FILE, line N", flushes standard output first, and ends the
   program with status 3 as DOS's abort does: no exit-time functions, the hooked vectors given back. */
void rt_assert_failed(const char *expr, const char *file, int line) __attribute__((noreturn));
#ifdef __cplusplus
}
#endif
#define assert(e) ((e) ? (void)0 : rt_assert_failed(#e, __FILE__, __LINE__))
#endif
