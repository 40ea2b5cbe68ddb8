/*
 * Prints the library's sound names, or looks one up and writes it as a WAV file. Returns 2 for
 * arguments that fit neither form, 1 for an unknown name or a failed write.
 */
#include "media/sound_tool.h"

#include <iostream>
#include <string>

#include "media/sound/library.h"

namespace media {

int soundTool(int argc, char** argv) {
  if (argc == 1 && std::string(argv[0]) == "list") {
    for (const std::string& name : sound::soundNames()) std::cout << name << '\n';
    return 0;
  }
  // A lone word other than list ends here too.
  if (argc != 2) {
    std::cerr << "usage: menagerie --sound list | --sound NAME FILE.wav\n";
    return 2;
  }
  const sound::Pcm* pcm = sound::soundPcm(argv[0]);
  if (!pcm) {
    std::cerr << "menagerie: no sound named \"" << argv[0] << "\" (try --sound list)\n";
    return 1;
  }
  std::string error;
  if (!sound::writeWav(argv[1], *pcm, &error)) {
    std::cerr << "menagerie: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace media
