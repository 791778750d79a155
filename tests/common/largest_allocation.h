// Watches the largest single allocation the process makes while one of these
// lives, so a test can show that a damaged file's size fields were not believed.
// It needs the address sanitizer's allocator hooks; elsewhere Available() is false.
#pragma once
#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_HAS_ALLOCATOR_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEST_HAS_ALLOCATOR_HOOKS 1
#endif

#if defined(TEST_HAS_ALLOCATOR_HOOKS)
#include <sanitizer/allocator_interface.h>
#endif

class LargestAllocation {
 public:
  LargestAllocation() {
    Largest().store(0);
    Watching().store(true);
#if defined(TEST_HAS_ALLOCATOR_HOOKS)
    static const bool installed = [] {
      __sanitizer_install_malloc_and_free_hooks(
          [](const volatile void*, std::size_t size) {
            if (!Watching().load(std::memory_order_relaxed)) return;
            std::size_t seen = Largest().load(std::memory_order_relaxed);
            while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
            }
          },
          [](const volatile void*) {});
      return true;
    }();
    (void)installed;
#endif
  }
  ~LargestAllocation() { Watching().store(false); }
  static bool Available() {
#if defined(TEST_HAS_ALLOCATOR_HOOKS)
    return true;
#else
    return false;
#endif
  }
  std::size_t Bytes() const { return Largest().load(); }

 private:
  static std::atomic<std::size_t>& Largest() {
    static std::atomic<std::size_t> value{0};
    return value;
  }
  static std::atomic<bool>& Watching() {
    static std::atomic<bool> value{false};
    return value;
  }
};
