// What a player on a German system reads (the test runs with the locale de_DE.UTF-8, see
// CMakeLists.txt; under Wine that makes the user's display language German): the programs'
// sentences put together from the German catalogue, the system's reason as the system gave it,
// and the Parts' own texts in English as they always were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exitstatus/exit_status.h"
#include "installer/run_installer.h"
#include "installer_test_platform.h"
#include "platform/hidden_form.h"
#include "platform/language.h"
#include "tests/support/flat_text.h"
#include "tests/support/held_past_the_wait.h"
#include "tests/support/in_temporary_folder.h"
#include "tests/support/recording_console.h"
#include "tool/run_korvel.h"
#include "uninstaller/application.h"

namespace {

constexpr char kSharingViolation[] =
    "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet "
    "wird.";

class GermanPlayer : public testsupport::InTemporaryFolder {
  protected:
    void SetUp() override {
        ASSERT_EQ(platform::playerLanguage(), platform::Language::german)
            << "the locale de_DE.UTF-8 is missing: scripts/install_packages.sh --all makes it";
        testsupport::InTemporaryFolder::SetUp();
    }
};

TEST_F(GermanPlayer, ReadsWhyTheUninstallStoppedAtAHeldFile) {
    for (const char* file : {"editor.exe", "quenvar_06.dontdelete", "Pellox-UnInstall.exe"}) {
        writeFile(file, "");
    }
    installer_test::TestPlatform test;
    testsupport::HeldPastTheWait held(test.files, "quenvar_06.dontdelete", kSharingViolation);
    platform::Platform system{held, test.processes, test.console};
    std::string program = "pellox_06.exe";
    std::string uninstall = "/uninstall";
    char* argv[] = {program.data(), uninstall.data(), nullptr};

    EXPECT_EQ(installer::runInstallerProgram(2, argv, system), exitstatus::kFailed);

    const std::string errors = test_support::flat(test.console.errors);
    EXPECT_EQ(
        errors,
        "quenvar_06.dontdelete: kann nicht gelöscht werden: " + std::string(kSharingViolation) +
            " Ein anderes Programm (das Spiel, sein Editor oder ein Virenscanner) hielt sie "
            "nach 5 Sekunden noch fest. Der Spielordner ist so, wie er vor diesem Lauf war: "
            "Der Patch ist weiterhin installiert. Schließen Sie das Spiel, seinen Editor und "
            "jedes Programm, das die Datei geöffnet haben könnte, und starten Sie dann "
            "Pellox-UnInstall.exe erneut. ");
    // The wait for a key is the Part's own, and stays as it is.
    EXPECT_NE(test.console.output.find("<pause>"), std::string::npos) << test.console.output;
}

// The uninstaller's form, never shown: only the end of the run is asked of it here.
class UnseenForm : public platform::HiddenForm {
  public:
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    void setCloseHandler(std::function<void()>) override {}
    void close() override {}
    void* windowHandle() const override { return nullptr; }
    void requestEnd() override { ended_ = true; }
    bool endRequested() const override { return ended_; }
    void runMessageLoop() override {}

  private:
    std::string caption_ = "Form1";
    bool ended_ = false;
};

// The uninstaller started from the current folder, which refuses before it starts anything.
class StartsNothing : public platform::Processes {
  public:
    int runCommand(const std::string&) override {
        ADD_FAILURE() << "no command expected";
        return -1;
    }
    platform::ConsoleProgramEnd runInNewConsoleAndWait(const std::string&,
                                                       const std::string&) override {
        ADD_FAILURE() << "the installer must not start";
        return {platform::Status::success(), 0};
    }
    platform::Status startBatchFileDetached(const std::string&, void*) override {
        ADD_FAILURE() << "the batch file must not start";
        return platform::Status::success();
    }
    std::string ownExecutableFolder() override {
        return (std::filesystem::current_path() / "").string();
    }
};

// A folder where one of the patch's flags belongs: the box says so, with the advice about the
// folder, in German.
TEST_F(GermanPlayer, ReadsThatAFolderStandsWhereAFlagBelongs) {
    for (const char* file : {"pellox_06.exe", "Pellox-UnInstall.exe", "quenvar_06.dontdelete"}) {
        writeFile(file, "");
    }
    std::filesystem::create_directories("art/items/countryFlags/CountryFlags16x16/34.tga");
    testsupport::RecordingConsole console;
    console.windowless = true;
    StartsNothing processes;
    platform::Platform system{platform::realPlatform().files, processes, console};
    UnseenForm form;

    EXPECT_EQ(uninstaller::runUninstallerApplication(system, form), exitstatus::kRefused);

    ASSERT_EQ(console.messages.size(), 1u);
    const std::string& message = console.messages[0];
    // The system's reason stands between the two, as the system gives it.
    EXPECT_EQ(message.rfind("An der Stelle eines Bildes, das die Deinstallation löscht, steht ein "
                            "Ordner: art\\items\\countryFlags\\CountryFlags16x16\\34.tga (",
                            0),
              0u)
        << message;
    const std::string end =
        " Es wurde nichts entfernt. Benennen Sie den oben genannten Ordner um oder verschieben "
        "Sie ihn aus dem Spielordner: Diesen Namen darf nur eine Datei tragen. Starten Sie dann "
        "Pellox-UnInstall.exe erneut.";
    ASSERT_GE(message.size(), end.size());
    EXPECT_EQ(message.substr(message.size() - end.size()), end) << message;
}

class GermanKorvel : public GermanPlayer {
  protected:
    int run() {
        platform::Platform& real = platform::realPlatform();
        platform::Platform platform{real.files, real.processes, console_};
        return korvel::RunKorvel(platform, {"-run"});
    }
    testsupport::RecordingConsole console_;
};

// A journal no run of this patch wrote: the journal's own verdict and the sweep's refusal, in
// German; the prompt stays the Part's own.
TEST_F(GermanKorvel, ReadsThatAForeignJournalIsLeftAsItIs) {
    writeFile("country5.sav", "a\r\n");
    writeFile("country_sweep.run", "hello\r\n");

    EXPECT_EQ(run(), exitstatus::kRefused);

    EXPECT_EQ(test_support::flat(console_.errors),
              "country_sweep.run: ist keine Aufzeichnung dieses Patches. Sie bleibt, wie sie ist, "
              "und es wurde keine Länderdatei geändert. Kam sie mit einem von anderswo kopierten "
              "Ordner, verschieben Sie sie aus diesem Ordner. ");
    EXPECT_EQ(console_.output.substr(console_.output.size() - 19), "press enter to quit");
}

// A read-only country file: what our layer adds to the system's reason is said in German too.
TEST_F(GermanKorvel, ReadsThatACountryFileIsReadOnly) {
    writeFile("country12.sav", "a\r\n");
    std::filesystem::permissions("country12.sav", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);

    EXPECT_EQ(run(), exitstatus::kFailed);

    const std::string errors = test_support::flat(console_.errors);
    EXPECT_EQ(errors.rfind("country12.sav: kann nicht ersetzt werden: ", 0), 0u) << errors;
    // Neither the system's reason (in its own language) nor a German text says it in English.
    EXPECT_EQ(errors.find("read-only"), std::string::npos) << errors;
    EXPECT_NE(errors.find(". Es wurde keine Länderdatei geändert. Entfernen Sie den Schreibschutz "
                          "der Datei (in ihren Eigenschaften im Windows-Explorer) und starten Sie "
                          "dann korvel.exe erneut."),
              std::string::npos)
        << errors;
}

// An earlier run cut off while its journal was written: what happened, what the folder is now,
// and what to do, as every program says it.
TEST_F(GermanKorvel, ReadsWhatBecameOfAnEarlierRun) {
    writeFile("country5.sav", "a\r\n");
    writeFile("country_sweep.run", "pellox journal 1\r\nprogram korvel.exe\r\n");

    EXPECT_EQ(run(), exitstatus::kRecovered);

    EXPECT_NE(test_support::flat(console_.output)
                  .find("Ein früherer Lauf von korvel.exe in diesem Ordner wurde unterbrochen, "
                        "bevor er eine Länderdatei änderte. Seine Kopien sind gelöscht, und es "
                        "wurde keine Länderdatei geändert. Starten Sie korvel.exe erneut, um die "
                        "Dateien umzuschreiben."),
              std::string::npos)
        << console_.output;
    EXPECT_EQ(console_.errors, "");
}

}  // namespace
