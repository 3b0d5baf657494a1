/*
 * Keeps one generator per thread, so drawing needs no lock.
 */
#include "engine/random_generator.h"

namespace corvo {

RandomGenerator& ThreadRandom() {
  thread_local RandomGenerator generator;
  return generator;
}

}  // namespace corvo
