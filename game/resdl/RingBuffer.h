#pragma once
// A fixed ring of N record slots shared by exactly one writer thread and one
// reader thread, without a lock. It holds at most N - 1 records: one slot
// stays free so that a full ring and an empty one look different.
//
// The writer owns m_nWrite and the reader owns m_nRead; each side only
// reads the other's index. The writer copies the record into its slot
// before it publishes the new m_nWrite (release), and the reader is done
// with a slot before it publishes the new m_nRead (release), so neither
// ever sees a half-copied slot.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// Appends "buffersize = %d ; maxusesize = %d" to "ringbuf.txt" when the
// developer switch file "#yfk#47233" exists in the working folder.
void LogRingBufferUse(int nSize, int nMaxUse);

template <class T, int N>
class TRingBuffer {
  static_assert(N >= 2, "a ring needs room for one record and the free slot");

 public:
  TRingBuffer() = default;
  TRingBuffer(const TRingBuffer&) = delete;
  TRingBuffer& operator=(const TRingBuffer&) = delete;
  virtual ~TRingBuffer() { LogRingBufferUse(m_nSize, MaxUse()); }

  // Writer: copies the record in; -1 (record dropped) when the ring is full.
  int Push(const T& record) {
    T* pSlot = NextSlot();
    if (pSlot == nullptr) return -1;
    *pSlot = record;
    Publish();
    return 0;
  }

  // Writer: the slot the next record goes into, for a record written in
  // place and then published with Publish; null when the ring is full. The
  // slot still holds the record it held last.
  T* NextSlot() {
    const std::int32_t nWrite = m_nWrite.load(std::memory_order_relaxed);
    m_nReadSeen = m_nRead.load(std::memory_order_acquire);
    if (Next(nWrite) == m_nReadSeen) return nullptr;
    return &m_aSlots[static_cast<std::size_t>(nWrite)];
  }
  // Writer: makes the slot NextSlot gave the newest record.
  void Publish() {
    const std::int32_t nNext = Next(m_nWrite.load(std::memory_order_relaxed));
    m_nWrite.store(nNext, std::memory_order_release);
    const std::int32_t nUsed = (N + nNext - m_nReadSeen) % N;
    if (nUsed > m_nMaxUse.load(std::memory_order_relaxed)) m_nMaxUse.store(nUsed, std::memory_order_relaxed);
  }

  // Writer (or anyone, as a hint): true when a push would fail.
  bool IsFull() const {
    return Next(m_nWrite.load(std::memory_order_relaxed)) == m_nRead.load(std::memory_order_acquire);
  }

  // Reader: the oldest record, or null when the ring is empty. Valid until
  // the reader's next Pop or Clear.
  const T* Front() const {
    const std::int32_t nRead = m_nRead.load(std::memory_order_relaxed);
    if (nRead == m_nWrite.load(std::memory_order_acquire)) return nullptr;
    return &m_aSlots[static_cast<std::size_t>(nRead)];
  }

  // Reader: drops the oldest record, when there is one.
  void Pop() {
    const std::int32_t nRead = m_nRead.load(std::memory_order_relaxed);
    if (nRead == m_nWrite.load(std::memory_order_acquire)) return;
    m_nRead.store(Next(nRead), std::memory_order_release);
  }

  // Reader: drops every record queued so far.
  void Clear() { m_nRead.store(m_nWrite.load(std::memory_order_acquire), std::memory_order_release); }

  // Back to the state of a new ring. Only while neither thread uses it.
  void Reset() {
    m_nWrite.store(0, std::memory_order_relaxed);
    m_nRead.store(0, std::memory_order_relaxed);
  }

  int Size() const { return m_nSize; }
  // The largest number of records the ring has held at once.
  int MaxUse() const { return m_nMaxUse.load(std::memory_order_relaxed); }

 private:
  // The index after i (both indices stay within 0..N-1).
  static std::int32_t Next(std::int32_t i) { return i + 1 == N ? 0 : i + 1; }

  std::atomic<std::int32_t> m_nWrite{0};
  std::atomic<std::int32_t> m_nRead{0};
  const int m_nSize = N;
  std::array<T, N> m_aSlots{};
  std::atomic<std::int32_t> m_nMaxUse{0};
  // The writer's: the reader's index as NextSlot saw it.
  std::int32_t m_nReadSeen = 0;
};
