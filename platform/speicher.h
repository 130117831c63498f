#pragma once
// The process's heap as the system sees it.

namespace speicher {

// Hands the free memory the allocator still holds back to the system, in
// every arena (one per thread that allocated). Called after a large load
// whose temporary buffers are gone; costs a few milliseconds at most.
void FreienSpeicherZurueckgeben();

}  // namespace speicher
