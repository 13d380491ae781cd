// gen_data: build-time generator for the data files of Marvolt.
//
//   gen_data font IN.txt OUT.bin              font text -> 2048-byte GLY image
//   gen_data font-cpp IN.txt OUT.cpp SYMBOL   font text -> C++ array pc::SYMBOL[2048]
//   gen_data palette IN.txt OUT.bin           palette text -> 48-byte PAL image
//
// The text formats are described in glyph_text.h. Exit code 0 on success,
// 1 with a message on stderr otherwise. A failed run leaves no output file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "glyph_text.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "gen_data: " << message << "\n";
    return 1;
}

int usage() {
    std::cerr << "usage: gen_data font IN.txt OUT.bin\n"
                 "       gen_data font-cpp IN.txt OUT.cpp SYMBOL\n"
                 "       gen_data palette IN.txt OUT.bin\n";
    return 1;
}

// Writes the whole output through a temporary file renamed into place, so
// that an interrupted or failed run never leaves a partial output behind.
bool writeFile(const std::string& path, const char* data, std::size_t size, std::string& error) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open '" + temp + "' for writing";
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            error = "cannot write '" + temp + "'";
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename '" + temp + "' to '" + path + "': " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool loadFont(const std::string& in, tools::FontBytes& font, std::string& error) {
    std::string text;
    if (!tools::readTextFile(in, text, error)) return false;
    if (!tools::parseFontText(text, font, error)) {
        error = in + ": " + error;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    std::string error;

    if (command == "font" && argc == 4) {
        tools::FontBytes font{};
        if (!loadFont(argv[2], font, error)) return fail(error);
        if (!writeFile(argv[3], reinterpret_cast<const char*>(font.data()), font.size(), error))
            return fail(error);
        return 0;
    }
    if (command == "font-cpp" && argc == 5) {
        const std::string symbol = argv[4];
        if (!tools::isIdentifier(symbol))
            return fail("'" + symbol + "' is not a valid C++ identifier");
        tools::FontBytes font{};
        if (!loadFont(argv[2], font, error)) return fail(error);
        const std::string source =
            tools::fontToCpp(font, symbol, std::filesystem::path(argv[2]).filename().string());
        if (!writeFile(argv[3], source.data(), source.size(), error)) return fail(error);
        return 0;
    }
    if (command == "palette" && argc == 4) {
        std::string text;
        if (!tools::readTextFile(argv[2], text, error)) return fail(error);
        tools::PaletteBytes palette{};
        if (!tools::parsePaletteText(text, palette, error))
            return fail(std::string(argv[2]) + ": " + error);
        if (!writeFile(argv[3], reinterpret_cast<const char*>(palette.data()), palette.size(),
                       error))
            return fail(error);
        return 0;
    }
    return usage();
}
