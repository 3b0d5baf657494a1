/*
 * Checks the generator's number sequences for given seeds, for no seed, and for separate threads.
 */
#include "engine/random_generator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace corvo {
namespace {

std::vector<int32_t> Draw(RandomGenerator& g, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(g.Next());
  return out;
}

// The expected numbers are those of the Microsoft C runtime's rand after srand with the same seed.
// Seeding again must restart the sequence, and an unseeded generator behaves as if seeded with 1.
TEST(EngineRandom, DrawsTheRuntimeLibrarySequences) {
  struct Case { uint32_t seed; std::vector<int32_t> first; };
  const Case cases[] = {{0, {38, 7719, 21238, 2437, 8855}},
                        {1, {41, 18467, 6334, 26500, 19169}},
                        {12345, {7584, 19164, 25795, 22125, 5828}},
                        {4294967295u, {35, 29739, 3374, 11141, 31308}}};
  for (const Case& c : cases) {
    RandomGenerator g(c.seed);
    EXPECT_EQ(Draw(g, 5), c.first) << c.seed;
    g.Seed(c.seed);
    EXPECT_EQ(Draw(g, 5), c.first) << "reseeded " << c.seed;
  }
  RandomGenerator unseeded;
  EXPECT_EQ(Draw(unseeded, 2), (std::vector<int32_t>{41, 18467}));
}

TEST(EngineRandom, EachThreadHasItsOwnGenerator) {
  ThreadRandom().Seed(12345);
  // Takes the first number for seed 12345; the last check expects the second, 19164, which a
  // generator shared with the other thread would not give.
  EXPECT_EQ(ThreadRandom().Next(), 7584);

  std::vector<int32_t> other;
  std::thread t([&] { other = Draw(ThreadRandom(), 2); });
  t.join();
  EXPECT_EQ(other, (std::vector<int32_t>{41, 18467}));  // a new thread starts unseeded
  EXPECT_EQ(ThreadRandom().Next(), 19164);                // and leaves this one alone
}

}  // namespace
}  // namespace corvo
