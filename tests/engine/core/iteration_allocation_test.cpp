// The iteration allocates nothing: a hundred iterations of a 407-increment
// wall with 63 curves, monitor lines included, make no call of operator new
// once the monitor layouts have been used.  Every allocation of this test
// program is counted through the replaced global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "core/iterate.h"
#include "core/solve.h"
#include "io/edit_format.h"
#include "engine/core/engine_fixture.h"
#include "support/test_support.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace torvex::test {
namespace {

TEST(Iteration, AllocatesNothingPerIteration) {
    const io::LayoutStore layouts;  // as an engine call holds one
    // The benchmark wall: a negative tolerance keeps it iterating to the limit.
    auto run = ReadProblemText(ReadFile(DataPath("golden/wall_407_63_curves_100_iterations.tx5d")));
    auto work = std::make_unique<SolveWork>();
    run->notes.record().reserve(1 << 20);  // room for every monitor line
    const IterationOutcome warm = Iterate(*run, *work);  // the monitor layouts are parsed here
    ASSERT_EQ(warm.iterations, 100);
    const long long before = gAllocations.load();
    const IterationOutcome again = Iterate(*run, *work);
    const long long made = gAllocations.load() - before;
    EXPECT_EQ(again.iterations, 100);
    EXPECT_EQ(made, 0) << "allocations in 100 iterations";
}

}  // namespace
}  // namespace torvex::test
