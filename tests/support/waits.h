// Threads seen waiting in the kernel, so that a test can order events by what another thread is
// doing rather than by how long it has been given.
#pragma once

#include <sys/types.h>

// The thread sleeps in a futex call on the word: its current system call, as /proc shows it.
bool SleepsOn(pid_t tid, const void* word);
// Some thread of this process does.
bool AnySleepsOn(const void* word);
