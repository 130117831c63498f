/*
 * Trims the heap through glibc's malloc_trim, keeping no spare top padding.
 */
#include "platform/speicher.h"

#include <malloc.h>

namespace speicher {

void FreienSpeicherZurueckgeben()
{
    malloc_trim(0);
}

}  // namespace speicher
