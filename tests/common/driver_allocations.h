// The video driver's own libraries are loaded and unloaded inside SDL and keep
// a few small allocations for good; they are not the kit's to free, so the leak
// check looks away while a test holds one of these.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORUMTALVI_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define GORUMTALVI_LSAN 1
#endif
#ifdef GORUMTALVI_LSAN
#include <sanitizer/lsan_interface.h>
#endif


struct DriverAllocationsIgnored {
#ifdef GORUMTALVI_LSAN
  DriverAllocationsIgnored() { __lsan_disable(); }
  ~DriverAllocationsIgnored() { __lsan_enable(); }
#endif
};

