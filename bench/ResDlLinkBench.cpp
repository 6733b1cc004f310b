// The downloader link's data path: ring push and pop beside a memcpy of the
// record, and cutting frames out of received bytes beside a memchr and a
// memcpy over the same bytes in the same pieces. "allocs" counts heap
// allocations inside the timed loop and must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "game/resdl/ResDlLinkBuffer.h"
#include "game/resdl/ResDlLinkRecords.h"
#include "game/resdl/RingBuffer.h"

namespace {
std::atomic<long long> g_nAllocations{0};
}  // namespace

// The counting operator new below pairs with free on purpose; GCC cannot
// see that across the inlined replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t nSize) {
  g_nAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(nSize ? nSize : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Counts the allocations between construction and Report.
class AllocationCount {
 public:
  AllocationCount() : m_nStart(g_nAllocations.load()) {}
  void Report(benchmark::State& state) const {
    state.counters["allocs"] = static_cast<double>(g_nAllocations.load() - m_nStart);
  }

 private:
  long long m_nStart;
};

template <class T>
void BM_RingPushPop(benchmark::State& state) {
  auto ring = std::make_unique<TRingBuffer<T, 8>>();
  T record{};
  record.nLen = 8;
  AllocationCount count;
  for (auto _ : state) {
    ring->Push(record);
    const T* p = ring->Front();
    benchmark::DoNotOptimize(p);
    ring->Pop();
  }
  count.Report(state);
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(sizeof(T)));
}
BENCHMARK_TEMPLATE(BM_RingPushPop, stResDl2ClientPkg);
BENCHMARK_TEMPLATE(BM_RingPushPop, stClient2ResDlPkg);

// The least a ring slot costs: the record copied in once.
template <class T>
void BM_BaselineRecordMemcpy(benchmark::State& state) {
  auto slot = std::make_unique<T>();
  T record{};
  record.nLen = 8;
  for (auto _ : state) {
    std::memcpy(slot.get(), &record, sizeof(T));
    benchmark::DoNotOptimize(slot.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(sizeof(T)));
}
BENCHMARK_TEMPLATE(BM_BaselineRecordMemcpy, stResDl2ClientPkg);
BENCHMARK_TEMPLATE(BM_BaselineRecordMemcpy, stClient2ResDlPkg);

void PutI32(std::string& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// Seven frames (a full ring) of the given body size per iteration, fed in
// receives of the given size, cut and taken by the reader.
std::string SevenFrames(int nBody) {
  std::string stream;
  for (int i = 0; i < 7; ++i) {
    PutI32(stream, kResDlStatus);
    PutI32(stream, nBody);
    stream.append(static_cast<std::size_t>(nBody), static_cast<char>('a' + i));
  }
  return stream;
}

void BM_FrameCut(benchmark::State& state) {
  const int nBody = static_cast<int>(state.range(0));
  const std::size_t nPiece = static_cast<std::size_t>(state.range(1));
  const std::string stream = SevenFrames(nBody);
  auto buffer = std::make_unique<CResDlLinkBuffer>();
  auto ring = std::make_unique<ResDlInRing>();
  long long nFrames = 0;
  AllocationCount count;
  for (auto _ : state) {
    for (std::size_t nPos = 0; nPos < stream.size(); nPos += nPiece) {
      const std::size_t n = std::min(nPiece, stream.size() - nPos);
      std::memcpy(buffer->FreeSpace(), stream.data() + nPos, n);
      buffer->Commit(static_cast<int>(n));
      bool bHeartbeat = false;
      buffer->Cut(*ring, &bHeartbeat);
      while (const stResDl2ClientPkg* p = ring->Front()) {
        benchmark::DoNotOptimize(p->body[0]);
        ring->Pop();
        ++nFrames;
      }
    }
  }
  count.Report(state);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(nFrames), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(stream.size()));
}
// Body sizes 8 (heartbeat) and 528 (status); all at once, in 1460-byte
// receives, and one byte at a time.
BENCHMARK(BM_FrameCut)->Args({8, 1 << 20})->Args({528, 1 << 20})->Args({528, 1460})->Args({528, 1});

// The least cutting can cost: each piece copied in and scanned once.
void BM_BaselineMemchrMemcpy(benchmark::State& state) {
  const std::size_t nPiece = static_cast<std::size_t>(state.range(1));
  const std::string stream = SevenFrames(static_cast<int>(state.range(0)));
  auto buffer = std::make_unique<char[]>(stream.size());
  for (auto _ : state) {
    for (std::size_t nPos = 0; nPos < stream.size(); nPos += nPiece) {
      const std::size_t n = std::min(nPiece, stream.size() - nPos);
      std::memcpy(buffer.get() + nPos, stream.data() + nPos, n);
      benchmark::DoNotOptimize(std::memchr(buffer.get() + nPos, '\xff', n));
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(stream.size()));
}
BENCHMARK(BM_BaselineMemchrMemcpy)->Args({8, 1 << 20})->Args({528, 1 << 20})->Args({528, 1460})->Args({528, 1});

}  // namespace

BENCHMARK_MAIN();
