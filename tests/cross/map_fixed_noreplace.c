/*
 * Preloaded into 32-bit Wine running under qemu-user, which takes mmap's
 * MAP_FIXED_NOREPLACE as a mere hint and may place the mapping elsewhere.
 * Wine reserves its address space with that flag and, given other addresses,
 * retries for about a minute and gives up. This gives the flag its kernel
 * meaning: map without it, and if the mapping is not at the address asked
 * for, undo it and fail with EEXIST.
 *
 * Built for i386 and x86-64 and preloaded as .../$LIB/..., so that each
 * dynamic loader finds its own build; on x86-64, where the kernel itself
 * keeps the flag's meaning, the build is empty.
 */
#if defined(__i386__)

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

typedef void *mmap64_function(void *, size_t, int, int, int, off64_t);

static void *map_at(mmap64_function *real_mmap, void *address, size_t length, int protection,
		    int flags, int fd, off64_t offset)
{
	void *mapped;

	if ((flags & MAP_FIXED_NOREPLACE) == 0)
		return real_mmap(address, length, protection, flags, fd, offset);
	mapped = real_mmap(address, length, protection, flags & ~MAP_FIXED_NOREPLACE, fd, offset);
	if (mapped == MAP_FAILED || mapped == address)
		return mapped;
	munmap(mapped, length);
	errno = EEXIST;
	return MAP_FAILED;
}

/* With 32-bit file offsets, programs call mmap; with 64-bit ones, mmap64. */
void *mmap64(void *address, size_t length, int protection, int flags, int fd, off64_t offset)
{
	static mmap64_function *real_mmap64;

	if (real_mmap64 == NULL)
		real_mmap64 = (mmap64_function *)dlsym(RTLD_NEXT, "mmap64");
	return map_at(real_mmap64, address, length, protection, flags, fd, offset);
}

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset)
{
	return mmap64(address, length, protection, flags, fd, offset);
}

#endif
