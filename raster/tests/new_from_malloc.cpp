// Loaded into the programs of the sanitizer build (LD_PRELOAD) that tests run with bounded
// memory (memory_bound): operator new as a plain C++ library has it, malloc first and then the
// new-handler. The sanitizer's own operator new ends the process on a failure instead, before
// any handler could run; its malloc, told so, returns null.
#include <cstdlib>
#include <new>

void* operator new(std::size_t size)
{
    for (;;) {
        if (void* p = std::malloc(size ? size : 1)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
