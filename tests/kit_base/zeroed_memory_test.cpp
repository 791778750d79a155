// Large zeroed buffers, in and out of loading: every buffer starts zeroed,
// no two share a byte, a freed one gives its pages back, and buffers made
// while loading stay good after loading ends.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "kit/internal.h"

namespace {

struct Buffer {
  unsigned char* p = nullptr;
  size_t bytes = 0;
};

// Sizes around page and huge-page edges.
const size_t kSizes[] = {kit::kZeroedBufferBytes,
                         kit::kZeroedBufferBytes + 1,
                         3 * 4096 * 5 + 77,
                         (size_t(1) << 20) - 1,
                         (size_t(2) << 20) + 4096,
                         (size_t(2) << 20) - 64,
                         size_t(5) << 20,
                         kit::kZeroedBufferBytes * 3 + 5};

// Each 4 KB step of a buffer holds one byte value of its own.
unsigned char Pattern(size_t buffer, size_t i) { return static_cast<unsigned char>(buffer * 37 + (i >> 12) + 1); }

// Whether each 4 KB step of b holds only value(step start).
template <class Value>
bool Each4K(const Buffer& b, Value value) {
  unsigned char want[4096];
  for (size_t i = 0; i < b.bytes; i += 4096) {
    const size_t n = std::min<size_t>(4096, b.bytes - i);
    std::memset(want, value(i), n);
    if (std::memcmp(b.p + i, want, n) != 0) return false;
  }
  return true;
}

bool AllZero(const Buffer& b) {
  return Each4K(b, [](size_t) { return 0; });
}

void Fill(const Buffer& b, size_t id) {
  for (size_t i = 0; i < b.bytes; i += 4096) std::memset(b.p + i, Pattern(id, i), std::min<size_t>(4096, b.bytes - i));
}

bool Holds(const Buffer& b, size_t id) {
  return Each4K(b, [id](size_t i) { return Pattern(id, i); });
}

// Allocates every size, checks each starts zeroed, fills each with its own
// pattern and checks no buffer's pattern was overwritten by another's.
std::vector<Buffer> MakeAll() {
  std::vector<Buffer> all;
  for (size_t s : kSizes) {
    Buffer b{static_cast<unsigned char*>(kit::AllocZeroedBuffer(s)), s};
    EXPECT_NE(b.p, nullptr) << s;
    if (!b.p) continue;
    EXPECT_TRUE(AllZero(b)) << "a new buffer of " << s << " bytes is not zeroed";
    all.push_back(b);
  }
  for (size_t i = 0; i < all.size(); ++i) Fill(all[i], i);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(Holds(all[i], i)) << "buffer of " << all[i].bytes << " bytes";
  return all;
}

void FreeAll(std::vector<Buffer>& all) {
  for (const Buffer& b : all) kit::FreeZeroedBuffer(b.p, b.bytes);
  all.clear();
}

class LoadingMemory : public ::testing::Test {
 protected:
  void TearDown() override { kit::SetLoadingMemory(false); }
};

TEST_F(LoadingMemory, BuffersStartZeroedAndNeverOverlapInAndOutOfLoading) {
  for (bool loading : {true, false}) {
    kit::SetLoadingMemory(loading);
    std::vector<Buffer> all = MakeAll();
    // Freed out of order, then made again: memory given back comes back zeroed.
    for (size_t i = 0; i < all.size(); i += 2) kit::FreeZeroedBuffer(all[i].p, all[i].bytes);
    for (size_t i = 0; i < all.size(); i += 2) {
      all[i].p = static_cast<unsigned char*>(kit::AllocZeroedBuffer(all[i].bytes));
      ASSERT_NE(all[i].p, nullptr);
      EXPECT_TRUE(AllZero(all[i])) << "a buffer made again after a free is not zeroed, loading " << loading;
      Fill(all[i], i);
    }
    for (size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(Holds(all[i], i)) << "loading " << loading;
    FreeAll(all);
  }
}

TEST_F(LoadingMemory, BuffersMadeWhileLoadingOutliveIt) {
  kit::SetLoadingMemory(true);
  std::vector<Buffer> all = MakeAll();
  kit::SetLoadingMemory(false);
  // Loading over: the buffers keep their bytes, and new ones are made and
  // freed beside them without disturbing them.
  std::vector<Buffer> later = MakeAll();
  for (size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(Holds(all[i], i));
  FreeAll(later);
  // Loading again, with the old buffers still alive.
  kit::SetLoadingMemory(true);
  std::vector<Buffer> again = MakeAll();
  for (size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(Holds(all[i], i));
  FreeAll(all);
  for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(Holds(again[i], i));
  FreeAll(again);
}

size_t ResidentPages(const Buffer& b) {
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((b.bytes + page - 1) / page);
  // A range no longer mapped holds no page either.
  if (mincore(b.p, b.bytes, resident.data()) != 0) return 0;
  return size_t(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

// A buffer larger than a whole region gets a region of its own, between
// buffers that keep theirs; its ends are written as far as they go.
TEST_F(LoadingMemory, BufferLargerThanARegionStandsApart) {
  kit::SetLoadingMemory(true);
  const size_t big = size_t(70) << 20;
  Buffer before{static_cast<unsigned char*>(kit::AllocZeroedBuffer(kit::kZeroedBufferBytes)), kit::kZeroedBufferBytes};
  Buffer huge{static_cast<unsigned char*>(kit::AllocZeroedBuffer(big)), big};
  Buffer after{static_cast<unsigned char*>(kit::AllocZeroedBuffer(kit::kZeroedBufferBytes)), kit::kZeroedBufferBytes};
  ASSERT_TRUE(before.p && huge.p && after.p);
  Fill(before, 1);
  Fill(after, 2);
  const Buffer head{huge.p, 8192}, tail{huge.p + big - 8192, 8192};
  EXPECT_TRUE(AllZero(head));
  EXPECT_TRUE(AllZero(tail));
  Fill(head, 3);
  Fill(tail, 4);
  EXPECT_TRUE(Holds(before, 1));
  EXPECT_TRUE(Holds(after, 2));
  EXPECT_TRUE(Holds(head, 3));
  EXPECT_TRUE(Holds(tail, 4));
  for (const Buffer& b : {before, huge, after}) kit::FreeZeroedBuffer(b.p, b.bytes);
}

// Freed buffers' pages go back to the system in batches of some megabytes
// (one large buffer, or many small ones that add up), while buffers beside
// them keep the region in use and keep their bytes.
TEST_F(LoadingMemory, FreedBuffersGiveTheirPagesBack) {
  struct Case {
    size_t count, bytes;
  };
  const Case cases[] = {{1, size_t(24) << 20}, {8, size_t(2) << 20}, {32, size_t(512) << 10}};
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  for (const Case& c : cases) {
    kit::SetLoadingMemory(true);
    std::vector<Buffer> kept, freed;
    for (size_t i = 0; i < c.count; ++i) {
      kept.push_back({static_cast<unsigned char*>(kit::AllocZeroedBuffer(kit::kZeroedBufferBytes)),
                      kit::kZeroedBufferBytes});
      freed.push_back({static_cast<unsigned char*>(kit::AllocZeroedBuffer(c.bytes)), c.bytes});
    }
    for (size_t i = 0; i < c.count; ++i) {
      ASSERT_NE(freed[i].p, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(freed[i].p) % page, 0u) << "a loading buffer starts on a page";
      std::memset(freed[i].p, 0x5A, c.bytes);
      Fill(kept[i], i);
      EXPECT_EQ(ResidentPages(freed[i]), (c.bytes + page - 1) / page);
    }
    for (const Buffer& b : freed) kit::FreeZeroedBuffer(b.p, b.bytes);
    for (size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(ResidentPages(freed[i]), 0u) << c.count << " x " << c.bytes << ", buffer " << i;
      EXPECT_TRUE(Holds(kept[i], i));
    }
    FreeAll(kept);
    kit::SetLoadingMemory(false);
  }
}

// Helpers decoding side by side each make and free their own buffers.
TEST_F(LoadingMemory, ThreadsMakeAndFreeSideBySide) {
  kit::SetLoadingMemory(true);
  constexpr int kThreads = 4, kRounds = 40;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      std::vector<Buffer> mine;
      for (int r = 0; r < kRounds; ++r) {
        const size_t bytes = kit::kZeroedBufferBytes + size_t((t * 7 + r * 13) % 23) * 40000;
        Buffer b{static_cast<unsigned char*>(kit::AllocZeroedBuffer(bytes)), bytes};
        if (!b.p || !AllZero(b)) ++wrong[t];
        if (!b.p) continue;
        Fill(b, size_t(t * 1000 + r));
        mine.push_back(b);
        // Every third round frees the oldest buffer still held.
        if (r % 3 == 2) {
          kit::FreeZeroedBuffer(mine.front().p, mine.front().bytes);
          mine.erase(mine.begin());
        }
      }
      for (size_t i = 0; i < mine.size(); ++i) {
        // The round number of a held buffer is found again from its first byte.
        bool found = false;
        for (int r = 0; r < kRounds && !found; ++r) found = Holds(mine[i], size_t(t * 1000 + r));
        if (!found) ++wrong[t];
        kit::FreeZeroedBuffer(mine[i].p, mine[i].bytes);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST_F(LoadingMemory, PixelVectorsMadeWhileLoadingStartClear) {
  kit::SetLoadingMemory(true);
  for (size_t n : {size_t(16384), size_t(640 * 1400), size_t(1920 * 1080)}) {
    kit::PixelVector a;
    a.resize(n);
    std::fill(a.begin(), a.end(), 0xFFFFFFFFu);
    a = kit::PixelVector();
    kit::PixelVector b;
    b.resize(n);
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](uint32_t v) { return v == 0; })) << n;
  }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// With address checks on, a write just past a loading buffer is caught, as a
// write past a buffer of the checked allocator is.
TEST_F(LoadingMemory, WritePastTheEndIsCaughtWithAddressChecks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  kit::SetLoadingMemory(true);
  for (size_t bytes : {kit::kZeroedBufferBytes, kit::kZeroedBufferBytes + 3}) {
    Buffer b{static_cast<unsigned char*>(kit::AllocZeroedBuffer(bytes)), bytes};
    ASSERT_NE(b.p, nullptr);
    volatile unsigned char* p = b.p;
    p[bytes - 1] = 1;  // the last byte is the buffer's own
    EXPECT_DEATH(p[bytes] = 1, "use-after-poison") << bytes;
    kit::FreeZeroedBuffer(b.p, b.bytes);
  }
}
#endif
#endif

}  // namespace
