// The skins' font names resolve to installed faces that really hold the glyphs of the captions.
#include "skin/skin_fonts.h"
#include "skin/skin_image.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Each test first calls qm::InstallFontSubstitutions, so the QFontInfo lookups below resolve face
// names through whatever substitutions it installs.
class SkinFonts : public ::testing::Test {
 protected:
  void SetUp() override { qm::InstallFontSubstitutions(); }
};

TEST_F(SkinFonts, FaceNamesFollowTheLanguage) {
  const QString hei = QString::fromUtf8("黑体"), song = QString::fromUtf8("宋体"), arial = QStringLiteral("Arial");
  struct Case {
    const char* language;
    QString page, list;
  } cases[] = {{"CHS", hei, song}, {"CHT", hei, hei}, {"EN", arial, arial}, {"DE", arial, arial}, {"", arial, arial},
               {"chs", arial, arial}};
  for (const Case& c : cases) {
    EXPECT_EQ(qm::SkinFontFace(qm::SkinFontKind::kPage, c.language), c.page) << c.language;
    EXPECT_EQ(qm::SkinFontFace(qm::SkinFontKind::kProfileList, c.language), c.list) << c.language;
  }
}

bool IsCjkFace(const QString& family) {
  // Noto families match by prefix, so any family name beginning with "Noto Sans CJK" or "Noto
  // Serif CJK" counts.
  return family == QStringLiteral("WenQuanYi Zen Hei") || family.startsWith(QStringLiteral("Noto Sans CJK")) ||
         family.startsWith(QStringLiteral("Noto Serif CJK"));
}

TEST_F(SkinFonts, SkinFaceNamesResolveToInstalledFaces) {
  // Requires the substitution to reach Liberation Sans specifically; another sans face would fail
  // the test.
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
  for (const char* chinese : {"黑体", "宋体"}) {
    const QString family = QFontInfo(QFont(QString::fromUtf8(chinese))).family();
    EXPECT_TRUE(IsCjkFace(family)) << chinese << " resolved to " << family.toStdString();
  }
}

// Every character of `text` has a glyph of its own in the face the font resolves to: not the
// face's missing-glyph box (glyph 0), and with ink when rendered.
void ExpectRealGlyphs(const QFont& font, const QString& text) {
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_TRUE(raw.isValid());
  // Glyph 0's rendering is the reference picture of the missing-glyph box that every caption glyph
  // must differ from.
  const QImage missing = raw.alphaMapForGlyph(0);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  // One glyph index per UTF-16 unit is expected; every caption character used below is a single
  // unit, so index i lines up with text[i].
  ASSERT_EQ(glyphs.size(), text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Spaces are skipped because their glyphs rightly have no ink.
    if (text[i].isSpace()) continue;
    const std::string ch = QString(text[i]).toStdString();
    EXPECT_NE(glyphs[i], 0u) << ch << " has no glyph in " << raw.familyName().toStdString();
    const QImage glyph = raw.alphaMapForGlyph(glyphs[i]);
    EXPECT_NE(glyph, missing) << ch << " renders as the missing-glyph box";
    bool ink = false;
    for (int y = 0; y < glyph.height() && !ink; ++y) {
      // A pixel counts as ink if either its grey level or its alpha is nonzero; the loops stop at
      // the first such pixel.
      for (int x = 0; x < glyph.width() && !ink; ++x) ink = qGray(glyph.pixel(x, y)) > 0 || qAlpha(glyph.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(ink) << ch << " renders empty";
  }
}

TEST_F(SkinFonts, ChineseCaptionsRenderWithCjkGlyphs) {
  for (const char* language : {"CHS", "CHT"}) {
    const QFont font = qm::SkinFont(qm::SkinFontFace(qm::SkinFontKind::kPage, language), 13, 550);
    EXPECT_TRUE(IsCjkFace(QFontInfo(font).family())) << QFontInfo(font).family().toStdString();
    ExpectRealGlyphs(font, QString::fromUtf8("按键分配宏管理器轴灵敏度確定取消巨集編輯器"));
  }
}

TEST_F(SkinFonts, GermanCaptionsRenderWithLatinGlyphs) {
  const QFont font = qm::SkinFont(qm::SkinFontFace(qm::SkinFontKind::kPage, "DE"), 13, 550);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  ExpectRealGlyphs(font, QString::fromUtf8("Verzögerungen Löschen Größe Übernehmen ÄÖÜäöüß"));
}

TEST_F(SkinFonts, SkinFontHasTheRequestedCellHeight) {
  for (const QString& face : {QStringLiteral("Arial"), QString::fromUtf8("黑体")}) {
    for (int cell : {10, 11, 12, 13, 14}) {
      const QFontMetrics metrics(qm::SkinFont(face, cell, 400));
      // The line height must land within two pixels below the cell: a cell of 13 accepts heights
      // 11, 12 or 13.
      EXPECT_LE(metrics.height(), cell) << face.toStdString() << " " << cell;
      EXPECT_GE(metrics.height(), cell - 2) << face.toStdString() << " " << cell;
    }
  }
  EXPECT_EQ(qm::SkinFont(QStringLiteral("Arial"), 13, 550).weight(), 550);
  // A weight of 0 gives QFont::Normal instead of being passed on unchanged.
  EXPECT_EQ(qm::SkinFont(QStringLiteral("Arial"), 13, 0).weight(), QFont::Normal);
}

}  // namespace
