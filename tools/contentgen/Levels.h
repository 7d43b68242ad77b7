#pragma once
// The level files of the content set. Each level is a function that fills a
// Level (LevelBuilder.h); the table in Levels.cpp names its file and seed.
namespace Content {

class Level;
class Output;

// levels/_base.dat: the walls, the bucket with its cover and pyramid, the
// fever holes and the flippers that every level adds to its own objects.
void DescribeBaseLevel(Level& level);

// Writes every level under levels/ and the pictures they name under
// images/levels/.
void MakeLevels(Output& output);

} // namespace Content
