/*
 * Builds the German half of the catalogue in the same shape as the English one: literals are
 * stored at the position of their identifier and the filled array is returned by value. Callers
 * pick a text by identifier and pass values by placeholder name without regard to the language, so
 * an entry here has to carry the same placeholder names as its English partner, though it may put
 * them elsewhere in the sentence. Program names, file names and numbers inside the texts, such as
 * pellox_06.exe or the countries 34 and 41, are written out in both tables and must be changed in
 * both.
 */
#include "texts/catalogue_tables.h"

namespace texts {

// The sentence ends depend on the gender of the word they follow. Texts about a file or a journal
// say "sie" (die Datei, die Aufzeichnung), as in journalWrittenBy; texts about a folder say "er"
// or "ihn", as in folderLeftAsItIs and interpreterDidNotMake. Using such an entry after another
// kind of noun gives wrong German even where the English "it" would still fit. German also often
// puts the verb last: "cannot be renamed to {file}" becomes "kann nicht in {file} umbenannt
// werden". A caller that appended the name itself instead of filling the placeholder could not
// produce that order.
Table germanTable() {
    // Starting from all nulls matters here when a new identifier is added to the enum: the array
    // grows with Text::count, and until a German text is set the new slot holds null. Nothing in
    // this function falls back to the English wording, so the gap stays visible to the catalogue
    // test instead of showing the player a mixed language. Inserting an identifier in the middle
    // of the enum shifts the positions of those after it, but the calls below go by name and
    // follow once both tables are compiled again.
    Table t{};
    // Stores the pointer as it is, with no conversion of the characters. The umlauts and ß in the
    // literals therefore reach the reader of the table in whatever encoding the compiler gives
    // narrow strings, and this source has to be saved in the encoding the compiler expects. Length
    // in bytes and length in characters may differ: in UTF-8 "geändert" has 8 characters but takes
    // 9 bytes, because ä needs two. Code that cuts or pads these texts by bytes could split a
    // letter, which the English table would not reveal.
    auto set = [&t](Text text, const char* value) { t[static_cast<std::size_t>(text)] = value; };
    set(Text::nothingChanged, "Es wurde nichts geändert.");
    set(Text::nothingRemoved, "Es wurde nichts entfernt.");
    set(Text::folderAsBefore, "Der Spielordner ist so, wie er vor diesem Lauf war.");
    set(Text::folderAsBeforePatchStillInstalled,
        "Der Spielordner ist so, wie er vor diesem Lauf war: Der Patch ist weiterhin "
        "installiert.");
    set(Text::undoStopped,
        "Der Spielordner ist noch nicht wieder ganz so, wie er war; pellox_06.exe stellt ihn beim "
        "nächsten Start fertig wieder her.");
    set(Text::cleanUpStopped,
        "Der Patch hat seine Arbeit getan, aber die oben genannte Datei ist übrig; pellox_06.exe "
        "räumt beim nächsten Start fertig auf.");
    set(Text::patchIsInstalled, "Der Patch ist installiert.");
    set(Text::patchIsRemoved, "Der Patch ist entfernt.");
    set(Text::gameFolderInOrder, "Der Spielordner selbst ist in Ordnung.");
    set(Text::patchStillInstalled,
        "Der Patch ist weiterhin installiert; es wurde nichts geändert.");
    set(Text::undoStoppedForUninstaller,
        "Der Patch ist weiterhin installiert, und der Spielordner ist noch nicht wieder ganz so, "
        "wie er war: pellox_06.exe stellt ihn fertig wieder her, wenn Pellox-UnInstall.exe "
        "erneut gestartet wird.");

    set(Text::adviceDiskFull,
        "Schaffen Sie Platz auf dem Laufwerk des Spielordners und starten Sie dann {program} "
        "erneut.");
    set(Text::adviceInUse,
        "Schließen Sie das Spiel, seinen Editor und jedes Programm, das die Datei geöffnet haben "
        "könnte, und starten Sie dann {program} erneut.");
    set(Text::adviceReadOnly,
        "Entfernen Sie den Schreibschutz der Datei (in ihren Eigenschaften im Windows-Explorer) "
        "und starten Sie dann {program} erneut.");
    set(Text::adviceAccessDenied,
        "Geben Sie Ihrem Benutzer das Recht, den Spielordner zu ändern, oder führen Sie das "
        "Programm als Administrator aus; starten Sie dann {program} erneut.");
    set(Text::adviceNotFound,
        "Legen Sie die fehlende Datei zurück (oder installieren Sie das Spiel neu) und starten "
        "Sie dann {program} erneut.");
    set(Text::adviceAlreadyExists,
        "Verschieben Sie die oben genannte Datei aus dem Spielordner und starten Sie dann "
        "{program} erneut.");
    set(Text::adviceFolder,
        "Benennen Sie den oben genannten Ordner um oder verschieben Sie ihn aus dem Spielordner: "
        "Diesen Namen darf nur eine Datei tragen. Starten Sie dann {program} erneut.");
    set(Text::adviceOther,
        "Beheben Sie die oben genannte Ursache und starten Sie dann {program} erneut.");

    set(Text::cannotBeLookedAt, "kann nicht geprüft werden");
    set(Text::isThereButCannotBeRead, "ist vorhanden, kann aber nicht gelesen werden");
    set(Text::cannotBeWritten, "kann nicht geschrieben werden");
    set(Text::folderMayNotBeChanged,
        "Ihr Benutzer darf in diesem Ordner keine Dateien anlegen, umbenennen oder löschen");
    set(Text::fileMayNotBeReplaced, "Ihr Benutzer darf diese Datei nicht ersetzen");
    set(Text::folderNotMade, "konnte nicht angelegt werden");
    set(Text::interpreterDidNotMake,
        "der Befehl md des Kommandointerpreters hat ihn nicht angelegt");
    set(Text::interpreterDidNotMove,
        "der Befehl move des Kommandointerpreters hat sie nicht verschoben");
    set(Text::notMovedTo, "das Verschieben nach {file} schlug fehl");
    set(Text::fileInTheWay, "eine Datei dieses Namens steht im Weg");
    set(Text::couldNotBeDeleted, "konnte nicht gelöscht werden");
    set(Text::inUseOrProtected, "in Gebrauch oder geschützt?");
    set(Text::cannotBeOpenedForWriting, "kann nicht zum Schreiben geöffnet werden");
    set(Text::cannotBeOpenedForReading, "kann nicht zum Lesen geöffnet werden");
    set(Text::isMissing, "fehlt");
    set(Text::isAFolder, "ist ein Ordner, keine Datei");
    set(Text::couldNotBeWritten, "konnte nicht geschrieben werden");
    set(Text::couldNotBeWrittenCompletely, "konnte nicht vollständig geschrieben werden");
    set(Text::couldNotBeSetAside, "konnte nicht beiseitegelegt werden");
    set(Text::couldNotBeRead, "konnte nicht gelesen werden");
    set(Text::cannotBeDeleted, "kann nicht gelöscht werden");
    set(Text::couldNotBeLookedAt, "konnte nicht geprüft werden");
    set(Text::cannotBeCreated, "kann nicht angelegt werden");
    set(Text::cannotBeRead, "kann nicht gelesen werden");
    set(Text::couldNotBeStarted, "konnte nicht gestartet werden");
    set(Text::theGameFolder, "Der Spielordner");

    set(Text::anotherInstallerRun,
        "In diesem Ordner läuft bereits pellox_06.exe. Es wurde nichts geändert; warten Sie, bis "
        "sein Fenster geschlossen ist.");
    set(Text::staleBackup,
        "ist von einem früheren Lauf übrig, der nicht zu Ende kam; sie enthält vielleicht die "
        "einzige Kopie von {live}");
    set(Text::compareBackup,
        "Vergleichen Sie die beiden, behalten Sie die richtige als {live}, löschen Sie die andere "
        "und starten Sie dann {program} erneut.");
    set(Text::notEnoughSpace,
        "Nicht genug freier Platz auf dem Laufwerk des Spielordners: Dieser Lauf braucht etwa "
        "{needed} MB (mit Reserve), auf dem Laufwerk sind {free} MB frei.");
    set(Text::lessThanOne, "weniger als 1");
    set(Text::earlierRunUndone,
        "Ein früherer Lauf von pellox_06.exe in diesem Ordner wurde unterbrochen. Er wurde "
        "rückgängig gemacht: Der Spielordner ist so, wie er vor jenem Lauf war.");
    set(Text::earlierRunFinished,
        "Ein früherer Lauf von pellox_06.exe in diesem Ordner wurde unterbrochen, während er "
        "seine Sicherungen löschte. Das ist nun erledigt.");
    set(Text::earlierRunChangedNothing,
        "Ein früherer Lauf von pellox_06.exe in diesem Ordner wurde unterbrochen, bevor er etwas "
        "änderte. Seine Aufzeichnung wurde entfernt.");
    set(Text::startInstallAgain, "Starten Sie pellox_06.exe erneut, um den Patch zu installieren.");
    set(Text::startUninstallAgain,
        "Der Patch ist weiterhin installiert; starten Sie Pellox-UnInstall.exe erneut, um ihn zu "
        "entfernen.");
    set(Text::uninstallGoesOnAfterKey,
        "Der Patch ist weiterhin installiert; Pellox-UnInstall.exe entfernt ihn, sobald Sie eine "
        "Taste drücken.");
    set(Text::journalLeftAsItIs,
        "Sie bleibt, wie sie ist, und es wurde nichts geändert. Kam sie mit einem von anderswo "
        "kopierten Ordner, verschieben Sie sie aus dem Spielordner und starten Sie pellox_06.exe "
        "erneut. Wurde pellox_06.exe in diesem Ordner abgebrochen, sind die Dateien des Spiels "
        "vielleicht halb geändert: Stellen Sie den Spielordner aus einer Kopie wieder her oder "
        "installieren Sie das Spiel neu.");
    set(Text::uninstallGoingOnForInstaller,
        "Pellox-UnInstall.exe entfernt gerade den Patch aus diesem Ordner oder wurde dabei "
        "abgebrochen. Es wurde nichts geändert. Warten Sie, bis es beendet ist, oder starten Sie "
        "Pellox-UnInstall.exe, um es abzuschließen; starten Sie dann pellox_06.exe erneut.");
    set(Text::uninstallerCutOffForInstaller,
        "Pellox-UnInstall.exe wurde abgebrochen, während es den Patch aus diesem Ordner "
        "entfernte. Es wurde nichts geändert. Starten Sie Pellox-UnInstall.exe, um es "
        "abzuschließen.");
    set(Text::readOnlyNotGivenBack,
        "ihr Schreibschutz konnte nicht wiederhergestellt werden (die Datei selbst ist "
        "vollständig; setzen Sie das Attribut in ihren Eigenschaften im Windows-Explorer wieder)");
    set(Text::titleInstalling, "Sorrel-Patch {version} - Installation");
    set(Text::titleRemoving, "Sorrel-Patch {version} - Patch wird entfernt");

    set(Text::anotherUninstall,
        "Pellox-UnInstall.exe läuft bereits in diesem Ordner (es zeigt kein eigenes Fenster; das "
        "Konsolenfenster des Installers gehört zu ihm). Warten Sie, bis es beendet ist. Dieser "
        "Start hat nichts geändert.");
    set(Text::startedElsewhere,
        "Pellox-UnInstall.exe wurde aus einem anderen Ordner gestartet als dem, in dem es liegt "
        "(etwa über eine Verknüpfung). Es entfernt den Patch nur aus seinem eigenen Ordner: "
        "Starten Sie es mit einem Doppelklick in Ihrem Zorvan-Ordner. Es wurde nichts geändert.");
    set(Text::korvelRunning,
        "korvel schreibt gerade die Länderdateien dieses Ordners um. Warten Sie, bis es beendet "
        "ist, und starten Sie dann Pellox-UnInstall.exe erneut. Es wurde nichts geändert.");
    set(Text::notPatched,
        "Der Patch ist in diesem Ordner nicht installiert (es gibt keine Datei "
        "\"quenvar_06.dontdelete\"): Es gibt nichts zu entfernen. Es wurde nichts geändert.");
    set(Text::earlierSweepChangedNothing,
        "Ein früherer Lauf, der die Länderdateien dieses Ordners (Country*.sav) umschrieb, wurde "
        "unterbrochen, bevor er eine davon änderte. Seine Kopien sind gelöscht.");
    set(Text::earlierUninstallCutOff,
        "Ein früherer Lauf von Pellox-UnInstall.exe wurde abgebrochen, nachdem der Patch aus den "
        "Daten des Spiels entfernt war. Die Deinstallation geht nun mit den Flaggen, Wappen und "
        "Programmen des Patches weiter.");
    set(Text::cutOffInstallUndone,
        "Eine Installation des Patches in diesem Ordner war abgebrochen worden: pellox_06.exe hat "
        "sie rückgängig gemacht, und die Dateien des Spiels sind so, wie sie davor waren. Der "
        "Patch ist nicht installiert, es gibt also nichts zu entfernen, und sonst wurde nichts "
        "geändert. Um den Patch zu installieren, starten Sie pellox_06.exe.");
    set(Text::earlierRunCutOffAtItsEnd,
        "Ein früherer Lauf von Pellox-UnInstall.exe hat den Patch entfernt und wurde abgebrochen, "
        "bevor er sich selbst löschen konnte. Pellox-UnInstall.exe löscht sich nun selbst.");
    set(Text::foreignSweepJournal,
        "Die Datei \"country_sweep.run\" in diesem Ordner stammt nicht von einem Lauf dieses "
        "Patches, den Pellox-UnInstall.exe abschließen kann (sie ist beschädigt, von einer "
        "anderen Version oder ohne die Deinstallation übrig, zu der sie gehörte). Sie bleibt, "
        "wie sie ist, und es wurde nichts geändert. Kam sie mit einem von anderswo kopierten "
        "Ordner, verschieben Sie sie aus dem Spielordner und starten Sie Pellox-UnInstall.exe "
        "erneut.");
    set(Text::korvelCutOff,
        "korvel wurde in diesem Ordner abgebrochen, während es die Länderdateien (Country*.sav) "
        "umschrieb. Starten Sie zuerst korvel.exe in diesem Ordner, um das abzuschließen, und "
        "dann Pellox-UnInstall.exe erneut. Es wurde nichts geändert.");
    set(Text::korvelCutOffInDatabase,
        "gehört zu einem Lauf von korvel, der abgebrochen wurde, während er die Länderdateien "
        "des Ordners database umschrieb");
    set(Text::korvelRunsInDatabase,
        "wird von korvel gehalten, das gerade die Länderdateien des Ordners database umschreibt");
    set(Text::finishKorvelFirst,
        "Starten Sie korvel.exe im Ordner database, um diesen Lauf abzuschließen, und dann "
        "{program} erneut.");
    set(Text::waitForKorvel,
        "Warten Sie, bis korvel beendet ist, und starten Sie dann {program} erneut.");
    set(Text::earlierUninstallCutOffBefore,
        "Ein früherer Lauf von Pellox-UnInstall.exe wurde abgebrochen, bevor der Patch aus den "
        "Daten des Spiels entfernt war. Die Deinstallation beginnt nun von vorn.");
    set(Text::resumingBeforeInstaller,
        "Jener Lauf war eine Deinstallation, die abgebrochen wurde, bevor der Patch aus den Daten "
        "des Spiels entfernt war: Die Deinstallation beginnt nun von vorn.");
    set(Text::recordNotDeleted,
        "Der Patch ist entfernt. Nur die eigene Notiz des Deinstallers \"Pellox-UnInstall.run\" "
        "konnte nicht gelöscht werden ({reason}): Löschen Sie sie von Hand.");
    set(Text::deleteUninstallerByHand,
        "Löschen Sie Pellox-UnInstall.exe und del_Pellox-UnInstall.bat von Hand.");
    set(Text::artMayNotBeChanged,
        "Ihr Benutzer darf dieses Bild oder den Bilderordner, den die Deinstallation löscht, "
        "nicht ändern: {file}");
    set(Text::artIsAFolder,
        "An der Stelle eines Bildes, das die Deinstallation löscht, steht ein Ordner: {file}");
    set(Text::artCannotBeChanged,
        "Dieses Bild oder der Bilderordner, den die Deinstallation löscht, kann nicht geändert "
        "werden: {file}");
    set(Text::pictureStuck,
        "Der Patch ist aus den Daten des Spiels entfernt. Nur die Bilder des Patches sind noch "
        "nicht alle entfernt: Dieses konnte nicht gelöscht oder zurückgelegt werden: {file} "
        "Schließen Sie jedes Programm, das es anzeigt, und starten Sie dann Pellox-UnInstall.exe "
        "erneut.");
    set(Text::ownFileStuck,
        "Der Patch ist aus den Daten des Spiels entfernt. Nur eine Datei des Patches konnte noch "
        "nicht gelöscht werden: {file}: {reason} {advice}");
    set(Text::cannotLook,
        "{file}: kann nicht geprüft werden: {reason} Der Lauf hat dort angehalten, und sein "
        "nächster Start macht dort weiter. Stellen Sie sicher, dass der Spielordner gelesen "
        "werden kann (ist sein Laufwerk noch da?), und starten Sie dann Pellox-UnInstall.exe "
        "erneut.");
    set(Text::gameDataDone, "Der Patch ist aus den Daten des Spiels entfernt.");
    set(Text::installerNotStarted,
        "pellox_06.exe konnte nicht gestartet werden: {reason} Der Patch ist weiterhin "
        "installiert; es wurde nichts entfernt.");
    set(Text::uninstallerRenamed,
        "pellox_06.exe entfernt den Patch nur, wenn der Deinstaller neben ihm "
        "Pellox-UnInstall.exe heißt, und dieser hat einen anderen Namen. Der Patch ist weiterhin "
        "installiert; es wurde nichts entfernt. Benennen Sie ihn wieder in Pellox-UnInstall.exe "
        "um und starten Sie ihn dann erneut.");
    set(Text::installerRefused, "pellox_06.exe hat es abgelehnt, den Patch zu entfernen.");
    set(Text::installerFailed, "pellox_06.exe konnte den Patch nicht entfernen.");
    set(Text::installerGaveNoReason, "Sein Fenster hat den Grund genannt.");
    set(Text::fixWhatItsWindowNamed,
        "Beheben Sie, was sein Fenster genannt hat, und starten Sie dann Pellox-UnInstall.exe "
        "erneut.");
    set(Text::installerRecovered,
        "pellox_06.exe hat einen eigenen früheren Lauf gefunden, der unterbrochen worden war, "
        "und diesen in Ordnung gebracht, statt den Patch zu entfernen. Der Patch ist weiterhin "
        "installiert; es wurde nichts entfernt. Starten Sie Pellox-UnInstall.exe erneut, um ihn "
        "zu entfernen.");
    set(Text::installerCutOff,
        "pellox_06.exe wurde beendet, bevor es den Patch entfernt hatte (etwa weil sein Fenster "
        "geschlossen wurde). Der Patch ist weiterhin installiert. Starten Sie "
        "Pellox-UnInstall.exe erneut: pellox_06.exe stellt zuerst wieder her, was es geändert "
        "hatte, dann wird der Patch entfernt. Lassen Sie sein Fenster bis zum Ende laufen.");
    set(Text::installerEndedPatchStays,
        "pellox_06.exe ist beendet, aber der Patch ist weiterhin installiert; es wurde nichts "
        "entfernt. Starten Sie Pellox-UnInstall.exe erneut.");

    set(Text::sweepCopiesDeleted,
        "Es wurde keine Länderdatei geändert: Die bisher angelegten umgeschriebenen Kopien wurden "
        "wieder gelöscht.");
    set(Text::noCountryFileChanged, "Es wurde keine Länderdatei geändert.");
    set(Text::thisFolder, "Dieser Ordner");
    set(Text::folderMayNotBeChangedInIt,
        "Ihr Benutzer darf darin keine Dateien anlegen, umbenennen oder löschen");
    set(Text::cannotBeReplaced, "kann nicht ersetzt werden");
    set(Text::copyInTheWay,
        "steht dort, wo die umgeschriebene Kopie von {file} hingehört, und kann nicht ersetzt "
        "werden");
    set(Text::sweepRecordNotWritten,
        "Die Aufzeichnung dieses Laufs, {file}, kann nicht geschrieben werden");
    set(Text::sweepNotYetChanged,
        "Es wurde noch keine Länderdatei geändert; der nächste Start des Programms, das diesen "
        "Lauf ausführte, schließt ihn ab.");
    set(Text::sweepHalfReplaced,
        "Die Länderdateien davor sind bereits ersetzt; diese und die folgenden noch nicht, und "
        "ihre umgeschriebenen Kopien (ihr Name gefolgt von \".new\") liegen neben ihnen. {file} "
        "führt sie auf: Der nächste Start des Programms, das diesen Lauf in diesem Ordner "
        "ausführte, schließt zuerst das Ersetzen ab und schreibt nichts zweimal um.");
    set(Text::sweepRecordNotDeleted,
        "Jede Länderdatei ist durch ihre umgeschriebene Kopie ersetzt, aber die Aufzeichnung des "
        "Laufs, {file}, kann nicht gelöscht werden");
    set(Text::sweepRecordLeft,
        "Der nächste Start des Programms, das diesen Lauf in diesem Ordner ausführte, löscht sie "
        "und schreibt nichts erneut um.");
    set(Text::anotherSweep,
        "Ein anderer Lauf von korvel oder von Pellox-UnInstall.exe schreibt gerade die "
        "Länderdateien dieses Ordners um. Es wurde nichts geändert; warten Sie, bis er beendet "
        "ist.");
    set(Text::uninstallGoingOnForKorvel,
        "Pellox-UnInstall.exe entfernt gerade den Patch aus diesem Ordner oder wurde dabei "
        "abgebrochen. Es wurde nichts geändert; warten Sie, bis es beendet ist, oder starten Sie "
        "Pellox-UnInstall.exe, um es abzuschließen.");
    set(Text::installerGoesOnAboveForKorvel,
        "pellox_06.exe ändert gerade das Spiel im Ordner über diesem oder wurde dabei "
        "abgebrochen. Es wurde nichts geändert; warten Sie, bis es beendet ist, oder starten Sie "
        "pellox_06.exe dort, um es abzuschließen, und dann korvel.exe erneut.");
    set(Text::uninstallGoesOnAboveForKorvel,
        "Pellox-UnInstall.exe entfernt gerade den Patch aus dem Ordner über diesem oder wurde "
        "dabei abgebrochen. Es wurde nichts geändert; warten Sie, bis es beendet ist, oder "
        "starten Sie Pellox-UnInstall.exe dort, um es abzuschließen, und dann korvel.exe "
        "erneut.");
    set(Text::uninstallersSweepAloneForKorvel,
        "Die Datei \"country_sweep.run\" in diesem Ordner gehört zu einem Lauf von "
        "Pellox-UnInstall.exe, doch die Deinstallation, zu der sie gehörte, hat kein "
        "\"Pellox-UnInstall.run\" daneben hinterlassen: Kein Lauf dieses Patches hinterlässt sie "
        "so, und kein Programm schließt sie ab. Sie bleibt, wie sie ist, und es wurde nichts "
        "geändert. Wenn sie mit einem von anderswo kopierten Ordner gekommen ist, verschieben Sie "
        "sie aus dem Spielordner und starten Sie korvel.exe erneut.");
    set(Text::korvelCannotWork,
        "korvel kann in diesem Ordner nicht arbeiten: {file} {what}: {reason} Es wurde nichts "
        "geändert.");
    set(Text::korvelFailed,
        "korvel hat angehalten. Die Zeilen oben zählen die Spieler, die jede umgeschriebene "
        "Kopie ändert; ob die Länderdateien selbst geändert wurden, steht unten.");
    set(Text::earlierSweepFinished,
        "Ein früherer Lauf von {program} in diesem Ordner wurde unterbrochen, während er die "
        "Länderdateien durch ihre umgeschriebenen Kopien ersetzte");
    set(Text::korvelRunsOnce,
        "Es wurde nichts erneut umgeschrieben: korvel läuft einmal je Ordner (ein zweiter Lauf "
        "würde die Vereine der Länder 34 und 41 zurücktauschen).");
    set(Text::earlierSweepUndone,
        "Ein früherer Lauf von {program} in diesem Ordner wurde unterbrochen, bevor er eine "
        "Länderdatei änderte");
    set(Text::titleKorvel, "korvel - Länderdateien werden umgeschrieben");

    set(Text::heldByAnotherProgram,
        "Ein anderes Programm (das Spiel, sein Editor oder ein Virenscanner) hielt sie nach "
        "{seconds} Sekunden noch fest.");
    set(Text::detailReadOnly, "die Datei ist schreibgeschützt");
    set(Text::detailReadOnlyOfAnotherUser,
        "die Datei ist schreibgeschützt und gehört einem anderen Benutzer");
    set(Text::detailOnlyOwnerMayDelete,
        "in diesem Ordner darf nur der Besitzer eine Datei löschen, und sie gehört einem anderen "
        "Benutzer");
    set(Text::detailNothingWritten, "es konnte nichts geschrieben werden");
    set(Text::detailAlreadyClosed, "die Datei ist bereits geschlossen");
    set(Text::unnamedSystemError, "Systemfehler {code}");
    set(Text::warning, "Warnung");
    set(Text::journalOfThisPatch, "ist eine Aufzeichnung dieses Patches");
    set(Text::journalOfAnotherVersion, "wurde von einer anderen Version des Patches geschrieben");
    set(Text::notAJournalOfThisPatch, "ist keine Aufzeichnung dieses Patches");
    set(Text::journalDamaged,
        "ist beschädigt, denn sie enthält eine Zeile, die kein Lauf dieses Patches schreibt");
    set(Text::journalTooLarge, "ist größer als jede Aufzeichnung dieses Patches");
    set(Text::journalThereAlready, "sie ist bereits vorhanden");
    set(Text::journalWouldBeTooLarge,
        "der Lauf bräuchte eine Aufzeichnung von {bytes} Bytes, mehr als ein Lauf schreiben darf");
    set(Text::cannotBeDeletedToMakeWayFor, "kann nicht gelöscht werden, um {file} Platz zu machen");
    set(Text::cannotBeRenamedTo, "kann nicht in {file} umbenannt werden");
    set(Text::journalWrittenBy, "sie wurde von {program} geschrieben");
    set(Text::journalLeftNothingChanged, "Sie bleibt, wie sie ist, und es wurde nichts geändert.");
    set(Text::listCopiedUnchanged, "die Liste wird unverändert kopiert");
    set(Text::notSetAsideIn, "wurde nicht in {file} beiseitegelegt");
    set(Text::noEntryNamed, "kein Eintrag, dessen Namenszeile mit \"{name}\" beginnt");
    set(Text::entryCutShort,
        "der Eintrag \"{name}\" wird vom Ende der Datei abgeschnitten (weniger als sechs Zeilen)");
    set(Text::readingFileFailed, "das Lesen von {file} schlug fehl");
    set(Text::couldNotBeOpened, "konnte nicht geöffnet werden");
    set(Text::couldNotBeCreated, "konnte nicht angelegt werden");
    set(Text::isAFolderNotAnArchive, "ist ein Ordner, keine Archivdatei");
    set(Text::folderLeftAsItIs, "er bleibt, wie er ist");
    set(Text::cannotBeSetAsideAs, "kann nicht als {file} beiseitegelegt werden");
    set(Text::couldNotBeRenamedTo, "konnte nicht in {file} umbenannt werden");
    set(Text::countriesNotExchanged,
        "die Länder 34 und 41 wurden nicht getauscht, die übrigen Länderdateien schon");
    set(Text::itWasSkipped, "sie wurde übersprungen");
    set(Text::backupInTheWay, "{file} steht im Weg");
    set(Text::itIsAFolder, "es ist ein Ordner, keine Datei");
    set(Text::theFileIsMissing, "die Datei fehlt");
    set(Text::cannotBePutOnDisk, "kann nicht sicher auf das Laufwerk geschrieben werden");
    set(Text::noCommandInterpreter, "kein Kommandointerpreter vorhanden");
    set(Text::doesNotSayWhether, "sie sagt nicht, ob \"{fact}\" gilt");
    set(Text::couldNotBeMadeAgain, "konnte nicht wieder angelegt werden");
    set(Text::couldNotBeDeletedAgain, "konnte nicht wieder gelöscht werden");
    set(Text::couldNotBeRemoved, "konnte nicht entfernt werden");
    set(Text::backupsNotTheInstallers, "ihre Sicherungen sind nicht die, die der Installer anlegt");
    set(Text::linesTheInstallerNeverWrites, "sie enthält Zeilen, die der Installer nie schreibt");
    set(Text::journalIncompleteBackupMayBeThere,
        "ist unvollständig, und die Sicherung {file} des Laufs, von dem sie berichtet, ist "
        "vielleicht vorhanden, kann aber nicht geprüft werden ({reason})");
    set(Text::journalIncompleteBackupThere,
        "ist unvollständig, doch die Sicherung {file} des Laufs, von dem sie berichtet, ist "
        "vorhanden");
    set(Text::notAnInstallerJournal, "ist keine Aufzeichnung dieses Installers: {reason}");
    set(Text::moveJournalOutOfTheGameFolder,
        "Kam sie mit einem von anderswo kopierten Ordner, verschieben Sie sie aus dem Spielordner "
        "und starten Sie {program} erneut.");
    set(Text::journalIncompleteCannotLook,
        "ist unvollständig, und was ihr Lauf getan hat, kann nicht geprüft werden ({reason})");
    set(Text::journalIncompleteRunBegan,
        "ist unvollständig, doch der Lauf, von dem sie berichtet, hatte begonnen");
    set(Text::notAnUninstallerJournal, "ist keine Aufzeichnung dieses Deinstallers");
    set(Text::newCopyNotOnDisk,
        "ihre neue Kopie {file} kann nicht sicher auf das Laufwerk geschrieben werden");
    set(Text::newCopyNotCreated, "ihre neue Kopie {file} kann nicht angelegt werden");
    set(Text::readingFailed, "das Lesen schlug fehl");
    set(Text::writingNewCopyFailed, "das Schreiben ihrer neuen Kopie {file} schlug fehl");
    set(Text::fileAsItWasCopyBeside,
        "Die Datei ist, wie sie war; ihre umgeschriebene Kopie liegt als {file} daneben.");
    set(Text::fileUnchanged, "Die Datei ist unverändert.");
    set(Text::journalLeftNoCountryFileChanged,
        "Sie bleibt, wie sie ist, und es wurde keine Länderdatei geändert.");
    set(Text::moveJournalOutOfThisFolder,
        "Kam sie mit einem von anderswo kopierten Ordner, verschieben Sie sie aus diesem Ordner.");
    set(Text::interruptedRecordNotDeleted,
        "ist die Aufzeichnung eines unterbrochenen Laufs und kann nicht gelöscht werden");
    set(Text::copyNotDeletedRecordStays,
        "Es wurde keine Länderdatei geändert; {file} bleibt, bis die Kopie gelöscht ist.");
    set(Text::replacementNotFinished,
        "Das Ersetzen ist noch nicht abgeschlossen: {file} führt die Dateien weiter auf, und ihre "
        "umgeschriebenen Kopien bleiben erhalten.");
    set(Text::journalIncompleteFolderUnreadable,
        "ist unvollständig, und dieser Ordner kann nicht gelesen werden");
    set(Text::journalIncompleteCopyThere,
        "ist unvollständig, doch die umgeschriebene Kopie {file} ist vorhanden");
    set(Text::notASweepJournal,
        "ist keine Aufzeichnung eines Umschreibens der Länderdateien: {reason}");
    set(Text::linesASweepNeverWrites,
        "sie enthält Zeilen, die ein Umschreiben der Länderdateien nie schreibt");
    set(Text::namesNoSweepWrites,
        "sie nennt {live} und {file}, die kein Umschreiben der Länderdateien schreibt");
    set(Text::earlierSweepFinishedNow,
        "Das ist nun abgeschlossen: Alle {count} Dateien sind einmal umgeschrieben.");
    set(Text::earlierSweepCopiesDeleted,
        "Seine Kopien sind gelöscht, und es wurde keine Länderdatei geändert.");
    set(Text::startKorvelAgain, "Starten Sie korvel.exe erneut, um die Dateien umzuschreiben.");
    set(Text::formNotMade, "Pellox-UnInstall.exe konnte sein Fenster nicht anlegen");
    // The table goes out without any check against the English one: a missing entry, or a
    // placeholder spelled differently here, compiles and returns just the same. Only a comparison
    // of the two through textIn() can show it, so a changed text should be changed in both tables
    // together. For instance, notEnoughSpace needs {needed} and {free} in both, and
    // earlierSweepFinishedNow needs {count}; a translated name such as {anzahl} would not match
    // the value a caller passes under "count".
    return t;
}

}  // namespace texts
