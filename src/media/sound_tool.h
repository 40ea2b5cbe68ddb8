#pragma once

namespace media {
// `menagerie --sound list` prints every library sound; `--sound NAME FILE.wav`
// writes one loop of it as 16-bit PCM. argv holds what follows `--sound`.
int soundTool(int argc, char** argv);
}  // namespace media
