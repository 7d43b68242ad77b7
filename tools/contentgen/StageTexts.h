#pragma once
// What the adventure says: each stage's description, its story page, its
// master's advice before the first level, the controls explained on the first
// three levels, and the general tips.
#include <string>
#include <vector>

namespace Content {

constexpr int kAdventureStages = 12;

struct StageText {
    const char* mDesc;
    // The story page: a heading, then two speech boxes. The heading's
    // speaker says the first box, the first box's speaker the second (as
    // adventure stage indices).
    const char* mHeading;
    int mFirstSpeaker;
    const char* mFirstBox;
    int mSecondSpeaker;
    const char* mSecondBox;
    // The master's advice before the stage's first level; a title replaces
    // the dialog's own heading when given.
    const char* mAdvice;
    const char* mAdviceTitle;
};

const StageText& AdventureStageText(int stage);
// What an instruction picture shows; its caption names the same thing.
enum class LessonScene { Aim, Bucket, GreenPower, OrangePegs };

// One control lesson: its text and the picture shown above it. The caption
// sits with the text so that the two always tell of the same thing.
struct ControlLesson {
    const char* mText;
    LessonScene mScene;
    const char* mCaption;
};

// The controls, one lesson for each of the first three levels of stage one.
const std::vector<ControlLesson>& ControlLessons();
const std::vector<const char*>& GeneralTips();

} // namespace Content
