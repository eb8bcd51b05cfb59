// The stand-in renders the game's sound to the null loopback output unless
// ZOLTAIR_AUDIO already names one ("wav:<folder>", or "device" for the
// machine's speakers).
#include <cstdlib>

namespace simhost {
namespace {

const bool g_sound_output = [] { return setenv("ZOLTAIR_AUDIO", "null", 0) == 0; }();

}  // namespace
}  // namespace simhost
