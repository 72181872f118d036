// AddressSanitizer defaults of every test program. Requests far beyond any
// real bitmap or test heap must come back as null, so that the code's handling
// of a refused allocation runs instead of the sanitizer ending the program.
// ASAN_OPTIONS in the environment still override these.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=256";
}
#endif
