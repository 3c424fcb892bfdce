// Start-up of a Qt program: registry fonts, language, codec and catalogue. Each case starts
// its own program (the system object fixes its directories once per process).
#include "foundation/yinit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QTextCodec>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "foundation/yhash.h"
#include "foundation/ylocale.h"
#include "foundation/yres.h"
#include "foundation/ysys.h"
#include "program_dir.h"
#include "started_program.h"
#include "wait_for.h"
#include "ydesk/yunixproc.h"

using foundation::YHash;
using foundation::YLocale;
using foundation::YSys;
using ydesk::YProc;
using ydesk::YUnixProc;
using ydesk_test::ProgramDir;
using ydesk_test::StartedProgram;

// With only a Printers section, start-up keeps point size 10, sets no codec and leaves LANG as it
// was. The registry still gains a Fonts section, holding no entries, that later lookups can read.
TEST(YInit, NoFontsSectionGivesTheDefaultsAndAnEmptySection) {
  ProgramDir dir("Printers { }\n");
  setenv("LANG", "xx_YY", 1);
  StartedProgram program(dir);
  EXPECT_EQ(QApplication::font().pointSize(), 10);
  EXPECT_EQ(YLocale::Codec(), nullptr);
  EXPECT_STREQ(std::getenv("LANG"), "xx_YY");
  YHash* root = YSys::getInstance()->Resources()->GetRoot();
  ASSERT_EQ(root->GetType("Fonts"), YHash::TypeSection);
  // Get fills a void* out-parameter, so the section is cast back to YHash before it is counted.
  void* fonts = nullptr;
  root->Get("Fonts", fonts);
  EXPECT_EQ(static_cast<YHash*>(fonts)->Count(), 0u);
}

// The de subsection's FontSize 14 wins over the top-level 12, while Font comes from the top level.
// The subsection's Locale is written into LANG.
TEST(YInit, LanguageSectionOverridesAndItsLocaleReachesAStage) {
  ProgramDir dir(
      "Fonts { Lang = de; Font = \"DejaVu Serif\"; FontSize = 12;\n"
      "        de { FontSize = 14; Locale = \"de_DE\"; } }\n");
  // LANG is unset first, so a de_DE seen later can only come from the registry's Locale.
  unsetenv("LANG");
  StartedProgram program(dir);
  EXPECT_EQ(QApplication::font().pointSize(), 14);
  EXPECT_EQ(QApplication::font().family(), "DejaVu Serif");
  EXPECT_STREQ(std::getenv("LANG"), "de_DE");

  // A shell stage inherits the process environment. The single record it leaves in dir carries
  // lang de_DE, so the locale reaches child processes and not only this process.
  YUnixProc stage;
  stage.SetMode(YProc::Shell);
  stage.Start("%YDNPRG%record-args", true);
  ASSERT_EQ(ydesk_test::WaitForEnd(stage), YProc::Finished);
  const auto records = dir.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].lang, "de_DE");
}

// The point belongs to the language name. Size 16 instead of the default 10 shows that the quoted
// subsection "de.CH" was found.
TEST(YInit, LanguageNameMayHoldAPoint) {
  ProgramDir dir("Fonts { Lang = \"de.CH\"; \"de.CH\" { FontSize = 16; } }\n");
  StartedProgram program(dir);
  EXPECT_EQ(QApplication::font().pointSize(), 16);
}

// Without a catalogue, Get hands back the key itself, and a null key gives an empty string.
TEST(YInit, WithoutCatalogueEveryKeyIsItself) {
  ProgramDir dir;
  StartedProgram program(dir);
  EXPECT_EQ(YLocale::Get("YDN_Print"), "YDN_Print");
  EXPECT_EQ(YLocale::Get(nullptr), "");
}

// "Drucken" proves the catalogue loaded. YDN_Caption still comes back unchanged, like a key found
// nowhere, so not every entry of the file is used.
TEST(YInit, CatalogueTextsComeOnlyFromTheYLocaleContext) {
  ProgramDir dir;
  dir.AddCatalogue(YDN_TEST_CATALOGUE);
  StartedProgram program(dir);
  EXPECT_EQ(YLocale::Get("YDN_Print"), "Drucken");
  EXPECT_EQ(YLocale::Get("YDN_Caption"), "YDN_Caption");
  EXPECT_EQ(YLocale::Get("YDN_NotInAnyCatalogue"), "YDN_NotInAnyCatalogue");
}

TEST(YInit, EnglishCatalogueNamesEveryKeyOfTheProgram) {
  ProgramDir dir;
  dir.AddCatalogue();
  StartedProgram program(dir);
  // The printer manager and the job controller compare with these texts.
  EXPECT_EQ(YLocale::Get("YDN_Best"), "Best");
  EXPECT_EQ(YLocale::Get("YDN_Normal"), "Normal");
  EXPECT_EQ(YLocale::Get("YDN_Fast"), "Fast");
  EXPECT_EQ(YLocale::Get("YDN_IN"), "in");
  EXPECT_EQ(YLocale::Get("YDN_CM"), "cm");
  for (const char* key :
       {"YDN_About", "YDN_Browse", "YDN_Cancel", "YDN_Caption", "YDN_Close",
        "YDN_CommandCancelled", "YDN_CommandSucceeded", "YDN_Contents", "YDN_Exit", "YDN_File",
        "YDN_FileNameLabel", "YDN_FileTypeLabel", "YDN_GraphicInfo", "YDN_Help",
        "YDN_ImageTooWide", "YDN_ImageTooWideSheet", "YDN_Inches", "YDN_LengthLabel",
        "YDN_NoBrowserFound", "YDN_NoSuchFile", "YDN_NotEnoughConfigInfo",
        "YDN_NotSupportedFileType", "YDN_Open", "YDN_PaperLabel", "YDN_Preview", "YDN_Print",
        "YDN_PrintOpt", "YDN_PrintStatus", "YDN_PrinterLabel", "YDN_QualityLabel",
        "YDN_ReverseBW", "YDN_Rotate90", "YDN_SizeLabel", "YDN_UnitsLabel",
        "YDN_UnknownReadError", "YDN_Utils", "YDN_WidthLabel"}) {
    // A text that is empty or still starts with YDN_ counts as untranslated. The failing key is
    // streamed into the message.
    const QString text = YLocale::Get(key);
    EXPECT_FALSE(text.isEmpty() || text.startsWith("YDN_")) << key;
  }
}

// The registry's 8-bit texts read through the codec it names.
void ExpectCodec(const char* name, const char* encoded, const QTextCodec* expected) {
  // Fonts names the codec and Notes holds the encoded bytes. Decode must give Müller, and Encode
  // must turn that back into exactly the same bytes.
  ProgramDir dir(std::string("Fonts { Codec = \"") + name + "\"; }\nNotes { Text = \"" + encoded +
                 "\"; }\n");
  StartedProgram program(dir);
  EXPECT_EQ(YLocale::Codec(), expected);
  const char* text = YSys::getInstance()->Resources()->Get("Notes", "Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(YLocale::Decode(text), QString::fromUtf8("Müller"));
  EXPECT_EQ(YLocale::Encode(YLocale::Decode(text)), encoded);
  // An untranslated text is shown in the same codec.
  EXPECT_EQ(YLocale::Get(text), QString::fromUtf8("Müller"));
}

TEST(YInit, Latin1CodecDecodesRegistryTexts) {
  // In Latin-1, ü is the single byte 0xfc, so the round trip must reproduce one byte.
  ExpectCodec("ISO-8859-1", "M\xfcller", QTextCodec::codecForName("ISO-8859-1"));
}

TEST(YInit, UnknownCodecFallsBackToUtf8) {
  // With an unknown name Codec stays null, and the same text must then be supplied as UTF-8, with
  // ü as two bytes.
  ExpectCodec("No-Such-Codec", "M\xc3\xbcller", nullptr);
}

// QApplication is built by hand, so the user's locale can be checked before YInit runs.
TEST(YInit, NumbersStayInTheCLocaleWhateverTheUserLocale) {
  ProgramDir dir;
  // LOCPATH points the C library at the test's own locales, so de_DE exists even where the system
  // lacks it.
  setenv("LOCPATH", YDN_TEST_LOCALES, 1);
  setenv("LC_ALL", "de_DE", 1);

  int argc = 1;
  std::string argv0 = dir.Argv0();
  char* argv[] = {argv0.data(), nullptr};
  QApplication app(argc, argv);
  // The application took the user's comma...
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  foundation::YInit init(&app, argc, argv);
  // ...and start-up gave the numbers their point back.
  EXPECT_EQ(std::atof("8.27"), 8.27);
  char text[16];
  // With the comma still in force, this would print "8,270".
  std::snprintf(text, sizeof text, "%0.3f", 8.27);
  EXPECT_STREQ(text, "8.270");
}
