// songtext: converts between song files and their readable text form.
//
//   songtext to-text IN.MVT OUT.txt    a song file as text
//   songtext to-song IN.txt OUT.MVT    text as a song file, exactly as the tracker writes it
//
// Exit code 0 on success, 1 with a message on stderr otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "tracker/song/song_text_tool.h"

int main(int argc, char** argv) {
    return marvolt::runSongTextTool(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
