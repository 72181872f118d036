// The stand-ins' own memory, taken from the host's C heap and never through
// operator new. A program replaces the allocation operators with its counted
// heap, whose figures (the profiler's "Used", "Max", "Num") must show what
// the program holds, as on the real platform, where windows, device contexts,
// DIB sections, semaphores and sound devices are the system's. Records that
// the stand-ins make with new derive from SimHostObject; their containers and
// strings take SimHostAllocator.
#ifndef SIM_HOST_MEMORY_H
#define SIM_HOST_MEMORY_H

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

template <class T>
struct SimHostAllocator {
  using value_type = T;
  SimHostAllocator() noexcept = default;
  template <class U>
  SimHostAllocator(const SimHostAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* pv = std::malloc(n * sizeof(T) > 0 ? n * sizeof(T) : 1);
    if (pv == nullptr) throw std::bad_alloc();
    return static_cast<T*>(pv);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
};

template <class T, class U>
bool operator==(const SimHostAllocator<T>&, const SimHostAllocator<U>&) noexcept {
  return true;
}
template <class T, class U>
bool operator!=(const SimHostAllocator<T>&, const SimHostAllocator<U>&) noexcept {
  return false;
}

template <class T>
using SimHostVector = std::vector<T, SimHostAllocator<T>>;
using SimHostString = std::basic_string<char, std::char_traits<char>, SimHostAllocator<char>>;
using SimHostU16String = std::basic_string<char16_t, std::char_traits<char16_t>, SimHostAllocator<char16_t>>;
template <class K, class V, class Less = std::less<K>>
using SimHostMap = std::map<K, V, Less, SimHostAllocator<std::pair<const K, V>>>;
template <class K, class V>
using SimHostHashMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, SimHostAllocator<std::pair<const K, V>>>;

// A base whose new and delete take the host's C heap (the nothrow forms give
// null when it is exhausted).
struct SimHostObject {
  static void* operator new(std::size_t t) {
    void* pv = std::malloc(t > 0 ? t : 1);
    if (pv == nullptr) throw std::bad_alloc();
    return pv;
  }
  static void* operator new(std::size_t t, const std::nothrow_t&) noexcept { return std::malloc(t > 0 ? t : 1); }
  static void operator delete(void* pv) noexcept { std::free(pv); }
  static void operator delete(void* pv, const std::nothrow_t&) noexcept { std::free(pv); }
};

#endif
