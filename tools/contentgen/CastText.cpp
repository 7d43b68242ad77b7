// What the masters say. The names are keys of saved games, replays,
// statistics and the trophy file: once shipped they never change.
#include "Cast.h"

namespace Content {

namespace {

// Each entry fills CastMember's fields in declaration order: name, power word, description, tips,
// the win line, idle lines, then the adventure, ace, all-clear and challenge trophy lines. The
// position in this array is the id that Cast and StoryColour take, so reordering entries moves
// both a master's text and its colour. The array is sized by kCastSize: an extra entry fails to
// compile, while a missing one would be zero-filled, leaving null text pointers and empty lists.
// The lists hold pointers to string literals, which live for the whole program. Tip counts vary:
// the last entry has two where the others have five.
const CastMember kCast[kCastSize] = {
    {"Sedge", "Guide",
     "A heron who charts every shoal of the bay. His guide shows where your ball will bounce.",
     {"Green pegs wake your master's power.", "Hit an orange peg to bring the tide one step closer.",
      "Watch the guide line: it knows the first bounce.", "Clear the last orange peg and the bucket counts double.",
      "A slow shot is easier to chart than a fast one."},
     "A fine course, well charted!",
     {"The tide waits for nobody.", "I have drawn this bay a hundred times.", "Mind the shoals."},
     "You have sailed every corner of Bramblewick!", "Not one shot wasted. Splendid seamanship.",
     "Every peg cleared. The chart is clean.", "A trial worthy of the log book."},
    {"Tumble", "Multiball",
     "An otter who juggles anything that floats. His power throws a second ball into play.",
     {"Two balls light twice the pegs.", "The second ball keeps its own bounce: let it wander.",
      "Catch a ball in the bucket for a free shot.", "Aim the first ball high and the second will follow.",
      "Juggling is only falling, done on purpose."},
     "Hup! And one more for luck!",
     {"Throw, catch, throw, catch...", "Did you see that bounce?", "Pebbles, shells, apples. I juggle it all."},
     "Every corner! My paws are spinning!", "Not a ball dropped. Brilliant!", "All pegs down, all balls up!",
     "That trial was a proper juggle."},
    {"Old Cairn", "Pyramid",
     "A tortoise who stacks stones by the shore. His power raises a wider catcher.",
     {"A wider catcher forgives a crooked shot.", "Take your time. Stones are not stacked in a hurry.",
      "Pegs near the bottom fall into the catcher's reach.", "Patience clears more pegs than power.",
      "The catcher still moves: time your shot to meet it."},
     "Stone on stone. Well built.",
     {"Slowly now.", "That stone has sat there for forty winters.", "Hmm. Yes. Very good."},
     "You have walked the whole shore. I am proud.", "Steady as bedrock.", "Not a pebble left standing.",
     "You held firm through every trial."},
    {"Lumen", "SpaceBlast",
     "A firefly who watches the stars. Her blast lights every peg near the ball.",
     {"The blast reaches the pegs around your ball.", "Light a green peg in the middle of a crowd.",
      "Stars shine brightest over dark water.", "Blasted pegs still count for your score.",
      "One bright moment can clear a whole cluster."},
     "Look! A new star, just for you!",
     {"Count the stars with me.", "The night is the best part of the day.", "I glow when I am happy."},
     "Every star over Bramblewick shines for you!", "A perfect constellation.", "The whole sky is clear!",
     "Those trials were brighter than comets."},
    {"Flumm", "Flippers",
     "A seal who can balance anything on her nose. Her flippers send the ball back up.",
     {"Flippers turn a falling ball round.", "Bounce off a flipper into a far corner.",
      "Flippers last a few shots: make them count.", "The ball keeps its speed when it hits a flipper.",
      "Aim for the pegs the flippers can reach."},
     "Ta-da! A bow for you!",
     {"Ball on my nose, watch this!", "Splash!", "Again! Again!"},
     "The whole tour! Take a bow!", "Every trick landed!", "Not a peg left on the stage!",
     "What a show those trials were!"},
    {"Gloaming", "SpookyBall",
     "A lantern wisp who drifts at dusk. His power sends the ball round again from the top.",
     {"A spooky ball falls twice through the pegs.", "When it drops through the bottom it comes back at the top.",
      "Aim for the side the second fall will cross.", "The light is low: shots go further than they seem.",
      "A ball that returns has nothing to fear."},
     "Ooooh... a lovely glow.",
     {"Do not be afraid of the dark.", "I was a candle once.", "Flicker... flicker..."},
     "Every corner, from dawn to dusk!", "Spookily perfect.", "Not even a shadow of a peg remains.",
     "The trials tremble at your name."},
    {"Thistledown", "FlowerPower",
     "A bramble sprite whose seeds take root anywhere. Her flowers turn bounces into points.",
     {"Every bounce can make a flower bloom.", "Flowers mean points: keep the ball bouncing.",
      "A long shot through a thicket grows a whole garden.", "Brambles hold more than thorns.",
      "The more pegs you touch, the more flowers grow."},
     "Everything is blooming!",
     {"Mind the thorns, dear.", "Seeds in the wind, seeds in the wind.", "Smell that? Spring."},
     "You have planted every corner!", "Not a petal out of place.", "The whole meadow is clear!",
     "The trials have gone to seed."},
    {"Glint", "LuckySpin",
     "A magpie who trades in shiny trinkets. Her wheel wins a prize when the green peg is hit.",
     {"Spin the wheel for a surprise.", "Some prizes are powers of the other masters.",
      "Shiny things are worth a second look.", "Luck favours a bold shot.",
      "Every trinket has a price, and every peg a point."},
     "Ooh, shiny! That one is yours.",
     {"Want to trade?", "I found this by the bridge.", "Spin, spin, spin!"},
     "Every corner traded, every trinket found!", "Polished to perfection.", "Not one peg left to pocket.",
     "The finest trials money cannot buy."},
    {"Cinderwick", "Fireball",
     "A newt who works the forge under the bridge. His fireball burns straight through the pegs.",
     {"A fireball does not bounce: it burns through.", "Line up a row of orange pegs and let it fly.",
      "Even the hardest pegs melt.", "Strike while the forge is hot.",
      "The fireball follows its own path: plan the whole fall."},
     "Hammered true!",
     {"Hot work, this.", "Mind the sparks.", "Clang! Clang!"},
     "Every corner forged!", "Tempered to a perfect edge.", "Nothing left but ash.",
     "You came out of the trials like steel."},
    {"Drift", "ZenBall",
     "A moon jellyfish who floats with the tide. Her zen shot finds the best path for you.",
     {"The zen shot chooses its own way.", "Let go of the aim, and the shot finds the pegs.",
      "Calm water shows the deepest pool.", "The tide always knows the way home.",
      "A quiet shot can still score loudly."},
     "Mmm. The water agrees.",
     {"Float...", "The moon pulls, the sea follows.", "Breathe in. Breathe out."},
     "You have drifted through every corner.", "Perfectly still.", "The water is clear.",
     "The trials passed like a tide."},
    {"Sparrel", "ChainLightning",
     "An eel who tinkers with sparks. Her bolt jumps from peg to peg.",
     {"Lightning leaps to the nearest pegs.", "A crowded field carries a longer chain.",
      "Every spark is a peg you did not have to hit.", "Keep your shots near the thickest clusters.",
      "Copper and seawater make a lively mix."},
     "Zzzap! Wired up and working!",
     {"Careful, I am charged.", "Just one more coil...", "Bzzt."},
     "Every corner lit up!", "A perfect circuit.", "Not a peg left unsparked.",
     "The trials are short-circuited."},
    {"Grandmother Tidewell", "Nudge",
     "The old toad who keeps the tide-lamp. She sets the last trial of Bramblewick.",
     {"Every master has taught you something.", "The lamp shows the way, but you must walk it."},
     "The lamp burns bright for you, dear.",
     {"Come, sit by the lamp.", "I have seen many tides turn.", "Hmph. Not bad at all."},
     "You have learned from every master. Bramblewick is yours.", "Even I could not have done better.",
     "Every peg cleared. The lamp is proud.", "You have passed every trial of the tide."},
};

// The story page's speaker colours; the last two speak in white.
const uint32_t kStoryColours[kCastSize] = {0x88FFFF, 0x88FF88, 0xFFFF88, 0xA080FF, 0x88CCFF, 0xFFAA44,
                                           0xFF88FF, 0xFF4444, 0x00FF00, 0xB6BCD6, 0xFFFFFF, 0xFFFFFF};

// Maps any int, negative or past the end, onto 0..kCastSize-1, so the lookups below can never
// index outside kCast or kStoryColours.
int Wrap(int id)
{
    // In C++ the remainder keeps the sign of the dividend, so kCastSize is added before the second
    // % to lift negative results: id -1 gives (-1 + 12) % 12 = 11, id 13 gives (1 + 12) % 12 = 1,
    // and id 12 gives 0.
    return ((id % kCastSize) + kCastSize) % kCastSize;
}

} // namespace

// Returns a reference into the static table, valid for the program's lifetime. An out-of-range id
// wraps rather than failing, so id 12 names the same master as id 0.
const CastMember& Cast(int id)
{
    return kCast[Wrap(id)];
}

// Uses the same wrapped index as Cast, so a master's words and the colour they are written in
// always stay paired. The packed value is passed through Hex from Paint.h.
Rgb StoryColour(int id)
{
    return Hex(kStoryColours[Wrap(id)]);
}

} // namespace Content
