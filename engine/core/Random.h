#pragma once

namespace QuenzaEngine {

// The process-wide pseudo-random sequence. Every function below that draws advances it
// exactly once, so the order of calls decides which value each caller gets.

// Advances the sequence and returns a value from 0 to 32767.
int Random();
// Restarts the sequence from the seed; a seed of 0 gives the sequence of program start.
void SetRandomSeed(unsigned seed);
// A value from 0 to 1, both ends included.
float RandomFloat();
// A value from 0 to n - 1 (at most 32767); throws Error when n is 0.
unsigned RandomInt(unsigned n);
// True or false with equal chance.
bool RandomBool();
// A value from a to b, both ends included (at most a + 32767); throws Error when b is below a.
int RandomIntRange(int a, int b);
// A value between a and b, both ends reachable; a may be greater than b.
float RandomFloatRange(float a, float b);
// A value from -1 to 1.
float RandomSigned();
// A value from centre - spread to centre + spread.
float RandomCentered(float centre, float spread);

}  // namespace QuenzaEngine
