#include <iostream>

#include "engine/core/World.hpp"

int main() {
  engine::World world;
  world.StepFrames(10);
  std::cout << "{\"frames\":" << world.time().frameCount << "}\n";
  return 0;
}
