#pragma once
// Small levels for the game harness (tests/harness): a few shots each, so
// that a windowed run takes seconds. They stand outside the level table and
// every catalogue, and go to a folder of their own.
namespace Content {

class Output;

// Writes levels/harness_*.dat and a background for each under the output.
void MakeHarnessLevels(Output& output);

} // namespace Content
