// songtext: converts between song files and their readable text form.
//
//   songtext to-text IN.MVT OUT.txt    a song file as text
//   songtext to-song IN.txt OUT.MVT    text as a song file, exactly as the tracker writes it
//
// Exit code 0 on success, 1 with a message on stderr when a file fails, 2 for a bad command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/program_guard.h"
#include "tracker/song/song_text_tool.h"

int main(int argc, char** argv) {
    return pc::runGuarded("songtext", [&] {
        const marvolt::ToolStreams io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
        return marvolt::runSongTextTool(std::vector<std::string>(argv + 1, argv + argc), io);
    });
}
