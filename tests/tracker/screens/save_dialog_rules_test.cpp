// The save dialog's name rules, the overwrite decision and the two callers' texts; the "New
// song" questions.
#include <gtest/gtest.h>

#include "common/textui/name_field.h"
#include "tests/platform/dos_scratch_dir.h"
#include "tracker/screens/new_song_questions.h"
#include "tracker/screens/save_dialog_rules.h"

namespace marvolt {
namespace {

using namespace pc::keys;

TEST(SaveDialogRules, FileNameIsTheFieldUpToTheFirstBlank) {
    EXPECT_EQ(songFileForName("AB1X    "), "AB1X.MVT");
    EXPECT_EQ(songFileForName("ABCDEFGH"), "ABCDEFGH.MVT");
    EXPECT_EQ(songFileForName("AB CD   "), "AB.MVT");
    EXPECT_EQ(songFileForName("        "), std::nullopt); // would be the hidden file ".MVT"
    EXPECT_EQ(songFileForName(" ABC    "), std::nullopt);
}

// The keys as the name field takes them, then the file name the dialog saves under.
std::optional<std::string> fileForKeys(const std::string& keys) {
    NameEntry entry = emptyNameEntry(kSaveNameWidth);
    for (char c : keys) applyNameKey(entry, Key::character(static_cast<uint8_t>(c)));
    return songFileForName(entry.text);
}

TEST(SaveDialogRules, TypedNamesBecomeSafeFileNames) {
    EXPECT_EQ(fileForKeys("ab1-x"), "AB1X.MVT"); // the minus is no name character
    EXPECT_EQ(fileForKeys("abcdefghij"), "ABCDEFGJ.MVT");
    EXPECT_EQ(fileForKeys("a/b.c:d e"), "ABCDE.MVT");
    EXPECT_EQ(fileForKeys("ab\b\bq"), "Q.MVT");
    EXPECT_EQ(fileForKeys("ab\b\b"), std::nullopt); // emptied again: nothing is saved
    EXPECT_EQ(fileForKeys("..//"), std::nullopt);
}

TEST(SaveDialogRules, EmptyNameSavesNothingAndAnExistingFileIsAskedFor) {
    EXPECT_EQ(saveDecision(std::nullopt, false), SaveDecision::SaveNothing);
    EXPECT_EQ(saveDecision(std::nullopt, true), SaveDecision::SaveNothing);
    EXPECT_EQ(saveDecision("A.MVT", false), SaveDecision::Save);
    EXPECT_EQ(saveDecision("A.MVT", true), SaveDecision::AskOverwrite);
    EXPECT_TRUE(overwriteConfirmed(Key::character('Y')));
    EXPECT_TRUE(overwriteConfirmed(Key::character('y')));
    EXPECT_FALSE(overwriteConfirmed(Key::character('n')));
    EXPECT_FALSE(overwriteConfirmed(kEnter));
    EXPECT_FALSE(overwriteConfirmed(Key::extended('Y')));
}

TEST(SaveDialogRules, EachCallerKeepsItsOwnOverwriteText) {
    const SaveDialogForm& editor = saveDialogForm(SaveDialogCaller::PatternEditor);
    const SaveDialogForm& exit = saveDialogForm(SaveDialogCaller::ExitSequence);
    EXPECT_EQ(editor.boxRight, 57);
    EXPECT_STREQ(editor.overwriteQuestion, "File all ready exists, overwrite? y/n       ");
    EXPECT_EQ(editor.overwriteCursorCol, 49);
    EXPECT_EQ(exit.boxRight, 67);
    EXPECT_STREQ(exit.overwriteQuestion, "File already exists, overwrite? y/n       ");
    EXPECT_EQ(exit.overwriteCursorCol, 47);
}

class SongFileExistsTest : public pc::testing::ScratchDirTest {};

TEST_F(SongFileExistsTest, FindsTheFileWhateverItsCase) {
    makeFile("songs/tune.mvt");
    makeDir("songs/DIR.MVT");
    const std::string dir = root_ + "/songs/";
    EXPECT_TRUE(songFileExists(dos_, dir, "TUNE.MVT"));
    EXPECT_FALSE(songFileExists(dos_, dir, "OTHER.MVT"));
    EXPECT_FALSE(songFileExists(dos_, dir, "DIR.MVT"));
    EXPECT_FALSE(songFileExists(dos_, root_ + "/missing/", "TUNE.MVT"));
}

TEST(NewSongQuestions, AllThreeAreAskedInOrderAndOnlyYOrNAnswers) {
    NewSongQuestions questions;
    EXPECT_STREQ(questions.current().text, "Zap patterns? (y/n)             ");
    EXPECT_EQ(questions.answer(Key::character('x')), std::nullopt);
    EXPECT_EQ(questions.answer(Key::extended('Y')), std::nullopt);
    EXPECT_EQ(questions.answer(kEnter), std::nullopt);
    auto a = questions.answer(Key::character('y'));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->choice, ZapChoice::Patterns);
    EXPECT_TRUE(a->yes);
    EXPECT_STREQ(questions.current().text, "Zap orders and parameters? (y/n)");
    a = questions.answer(Key::character('N'));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->choice, ZapChoice::OrdersAndParameters);
    EXPECT_FALSE(a->yes);
    EXPECT_STREQ(questions.current().text, "Zap instruments? (y/n)          ");
    a = questions.answer(Key::character('Y'));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->choice, ZapChoice::Instruments);
    EXPECT_TRUE(questions.done());
    EXPECT_EQ(questions.answer(Key::character('y')), std::nullopt);
}

} // namespace
} // namespace marvolt
