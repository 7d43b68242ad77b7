// The words of the adventure. Speakers are stage indices, so that the story
// page shows the master of that stage: the one who taught the last stage
// hands over to the new one.
#include "StageTexts.h"

#include <stdexcept>
#include <string>

namespace Content {

namespace {

// One entry per adventure stage, indexed from 0, in StageText's field order: description, heading,
// first speaker, first box, second speaker, second box, advice, advice title. Adjacent literals
// join into one text. Speakers are stage indices, so for indices 1 to 10 the previous master
// speaks the first box and this stage's master the second; index 2 has speakers 1 and 2. Index 0
// has 0 for both and index 11 has 11 then 10. Index 0 leaves its advice empty because
// WriteAdventureStage writes the control lessons there, and only index 7 gives an advice title.
const StageText kStages[kAdventureStages] = {
    {"Still pegs in shallow water: learn to aim.", "The tide runs out over Tidepool Shallows", 0,
     "Welcome to Bramblewick, traveller. Every evening the tide goes out and leaves the bay full of shining "
     "pegs. Grandmother Tidewell says the bay needs a new master of the tide, and she has asked each of us "
     "to teach you what we know.",
     0,
     "I am Sedge. I have charted every shoal of this bay. Take my guide: it shows where your ball will "
     "bounce first. Clear the orange pegs and the tide will carry you on.",
     "", ""},
    {"Bricks along the quay bounce the ball their own way.", "Lanterns are lit along Lantern Harbour", 0,
     "Well charted! The shallows are behind you. In the harbour the fishermen stack bricks along the quay. "
     "A brick lights like any peg, but it sends the ball skating along its length.",
     1,
     "Hup! I'm Tumble. Why throw one ball when you can throw two? Hit a green peg and my multiball sends a "
     "second ball spinning into play.",
     "Bricks bounce the ball along their length. Aim at the end of a brick to send the ball skating across "
     "the harbour. And remember: two balls light twice the pegs!",
     ""},
    {"Pegs ride on wheels and paths: shoot where they will be.", "The waterwheel turns at Bramble Mill", 1,
     "You juggle nearly as well as I do! Upstream the mill never sleeps. Its pegs ride along paths and "
     "wheels, so time your shot for where they will be, not where they are.",
     2,
     "Ooooh... do not be frightened. I am Gloaming, and I drift through the mill at dusk. A spooky ball "
     "that falls out of the bottom comes round again from the top.",
     "Moving pegs keep a steady pace. Watch them go round once, then shoot at the place they are heading "
     "for. A spooky ball gets a second look at every one of them.",
     ""},
    {"Spinners whirl round the lamp.", "The lamp turns at Lighthouse Point", 2,
     "The mill is quiet now... thank you. Follow the cliff path to the lighthouse. There the pegs spin "
     "round the lamp like moths, faster and faster.",
     3,
     "Hmm. Yes. I am Old Cairn. I have stacked stones on this point for forty winters. My pyramid raises "
     "a wide catcher at the bottom. Patience: the spinning always comes round again.",
     "Spinning pegs come round again. Wait for the gap, then shoot through it. A wide catcher forgives a "
     "crooked shot. Hmm. Patience.",
     ""},
    {"Rooted pegs never break; pale ones crumble at a touch.", "Night falls over the Berry Orchard", 3,
     "Steady work. Inland lies the orchard. Some of its pegs are rooted fast and will not break, and some "
     "crumble after a single knock. Learn which is which.",
     4,
     "Look up! I'm Lumen. I count the stars over the orchard every night. Light a green peg and my space "
     "blast lights every peg around your ball.",
     "The dark pegs are rooted and never break. The pale ones crumble after one knock. Save my blast for "
     "the middle of a crowd!",
     ""},
    {"Cave mouths swallow the ball and let it out elsewhere.", "Echoes ring in the Smugglers' Caves", 4,
     "What a bright shot you are! Down by the rocks the smugglers dug their caves. A ball that rolls into "
     "one cave mouth pops out of another.",
     5,
     "Ta-da! Flumm, at your service! I balance balls on my nose and flip them back where they came from. "
     "With my flippers a falling ball gets another chance.",
     "A ball that drops into a cave mouth comes out of its partner with the same speed. Follow the tunnels, "
     "and keep my flippers for the last few pegs!",
     ""},
    {"Gates swing and pegs pause before they move on.", "The gates swing at the Canal Locks", 5,
     "Bravo! Now to the canal. The lock keepers open and close their gates in turn, and some pegs wait a "
     "moment before they move again.",
     6,
     "Mind the thorns, dear. I am Thistledown. My seeds grow wherever the ball bounces, and every flower is "
     "worth points. The more you touch, the more will bloom.",
     "The gates rest a moment before they swing. Shoot while they are still, and let the ball bounce as "
     "long as it likes: every bounce grows a flower.",
     ""},
    {"Emitters send sparks and pegs flying.", "Fires are lit for the Midsummer Fair", 6,
     "Everything is blooming! Tonight is the fair on the green. Sparks fly from every stall, and some of "
     "the pegs come and go with the fireworks.",
     7,
     "Hot work, this. I'm Cinderwick, from the forge under the bridge. My fireball does not bounce: it "
     "burns straight through whatever it meets.",
     "Sparks fly out of the stalls and come back again. Line up a row of orange pegs, then let the "
     "fireball burn straight through them.",
     "Cinderwick's Forge Notes"},
    {"Pegs ride on boats and buoys.", "The ferry waits at the crossing", 7,
     "Hammered true! Take the ferry across the estuary. Pegs ride on boats and buoys, carried along by "
     "whatever they sit on.",
     8,
     "Ooh, shiny! I'm Glint. I trade in trinkets on the ferry. Hit a green peg and spin my wheel: you "
     "might win any master's power, or something better.",
     "Pegs on a boat go where the boat goes. Wait for the fleet to line up, then trade one good shot for a "
     "whole row of pegs.",
     ""},
    {"Bumpers fling the ball and holes swallow it.", "The water clears over the Coral Reef", 8,
     "A fair trade! Beyond the ferry the water turns clear and blue. The reef is full of bumpers that "
     "fling the ball, and holes that swallow it.",
     9,
     "Breathe in... breathe out. I am Drift. I float with the tide. My zen shot looks for the best path "
     "for your ball, and takes it for you.",
     "Round bumpers fling the ball away; the holes swallow it and let it go somewhere else. When you are "
     "unsure, let the zen shot find the way.",
     ""},
    {"Everything the bay has shown you, all at once.", "Thunder rolls along the Storm Coast", 9,
     "Calm water shows the way. But a storm is coming in over the coast, and it brings everything you have "
     "met so far, all at once.",
     10,
     "Bzzt! Careful, I'm charged. Sparrel's the name. Catch my lightning and it jumps from peg to peg down "
     "the whole field.",
     "Everything at once! Keep your shots near the thickest clusters, and my lightning will jump through "
     "the rest.",
     ""},
    {"The highest tide of all: the last trial of Bramblewick.", "The moon rises over Bramblewick", 11,
     "Come, sit by the lamp, dear. Every master of the bay has taught you something. When the moon rises "
     "the highest tide of all comes in, and only a true master of the tide can meet it.",
     10,
     "We will all be watching from the shore! Go on, show the tide everything you have learned.",
     "This is the last tide, dear. Use everything the masters taught you, and a gentle nudge when the "
     "ball needs one. The lamp will show the way.",
     ""},
};

// The lessons for stage one's first three levels, in level order. WriteAdventureStage numbers them
// Dialog 1 to 3 and puts escaped blank lines before each text so the picture above has room. Each
// caption names the same thing its scene shows.
const std::vector<ControlLesson> kControls = {
    {"Move the mouse to aim the launcher and click to shoot. Clear every orange peg to finish the level!",
     LessonScene::Aim, "Aim with the mouse, click to shoot!"},
    {"A ball that falls into the moving bucket comes back as a free ball. Big scores earn free balls too.",
     LessonScene::Bucket, "Land in the bucket for a free ball!"},
    {"Hit a green peg to wake your master's power. Purple pegs are worth extra points and move after every "
     "shot.",
     LessonScene::GreenPower, "Green pegs wake your power!"},
};

// Eighteen tips, each written into stages.cfg as one Tip line in this order. They are string
// literals, so the pointers stay valid for the whole run.
const std::vector<const char*> kTips = {
    "Every peg a ball touches lights up and is cleared when the ball leaves the field.",
    "The more orange pegs you clear, the more every peg is worth.",
    "The purple peg moves after every shot: look for it before you aim.",
    "Hitting the last orange peg starts the fever: every ball in the bucket scores a bonus.",
    "A ball that lands in the bucket is not lost: you get it back.",
    "Shots that bounce a long way between pegs earn style points.",
    "Green pegs wake your master's power. Save them for a crowded field.",
    "Aim at the edge of a peg to send the ball sideways.",
    "Pegs near the walls are easy to reach with a bank shot.",
    "A ball that stops on a stuck peg is set free after a moment.",
    "Each stage's master teaches a new power; in quick play you can choose any of them.",
    "Clear every peg of a level for a big bonus.",
    "Beat a level's ace score to earn its star.",
    "In a duel the shots take turns: a lit peg that your rival missed is yours to take.",
    "Challenges change the rules: read what each one asks before you play.",
    "A slow shot is easier to follow than a fast one.",
    "The aiming guide shows only the first stretch of the path: trust your eye after that.",
    "Level packs in the levelpacks folder add new stages to quick play and new challenges.",
};

} // namespace

// Takes a 0-based stage index and returns a reference into the static table, valid for the whole
// program.
const StageText& AdventureStageText(int stage)
{
    // An out-of-range index throws. The message counts from 1, so index 12 reports stage 13 and
    // index -1 reports stage 0.
    if (stage < 0 || stage >= kAdventureStages)
        throw std::runtime_error("no adventure stage " + std::to_string(stage + 1));
    // The array has exactly kAdventureStages filled entries, so every index that passes the check
    // has all its texts.
    return kStages[stage];
}

// Returns the static lesson list by reference, so callers read it without a copy.
const std::vector<ControlLesson>& ControlLessons()
{
    return kControls;
}

// Returns the static tip list by reference, with no copy made.
const std::vector<const char*>& GeneralTips()
{
    return kTips;
}

} // namespace Content
