// Writes the pictures of the program's images folder:
//
//   brov_metafiles OUTDIR
//   brov_metafiles --test-pictures OUTDIR
//
// The first creates OUTDIR/band_music.wmf, OUTDIR/bv_rose.emf and
// OUTDIR/flower.wmf; the second the pictures only the tests load:
// OUTDIR/glyph_text.emf, the text labels in 8-bit and in Unicode text
// records: OUTDIR/greeting_ansi.emf, greeting_unicode.emf, charsets_ansi.emf
// and charsets_unicode.emf, and the metafiles of WmfTestPictures.h.
// Each file is written beside its target first and renamed into place, so an
// interrupted build leaves no truncated picture behind.

#include "metafiles/Drawings.h"
#include "metafiles/EmfWriter.h"
#include "metafiles/TextLabels.h"
#include "metafiles/WmfTestPictures.h"
#include "metafiles/WmfWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each picture is built completely in memory by wmf or emf before writeFile runs, so a drawing
// that throws leaves its old target untouched. Targets are replaced one at a time: if the second
// fails, the first is already renamed.
void writeFile(const std::filesystem::path& target, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path partial = target;
    // Appends to the file name without a separator: flower.wmf becomes flower.wmf.partial in the
    // same folder, so the rename need not cross filesystems.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so the test below also catches errors that surface only
        // then, such as a full disk.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, target);
}

template <class Draw>
std::vector<uint8_t> wmf(brov::metafiles::Size size, Draw draw)
{
    brov::metafiles::WmfWriter writer(size.width, size.height);
    draw(writer);
    return writer.finish();
}

template <class Draw>
std::vector<uint8_t> emf(brov::metafiles::Size size, const char* name, Draw draw)
{
    brov::metafiles::EmfWriter writer(size.width, size.height, name);
    draw(writer);
    return writer.finish();
}

// A text label in both kinds of text record: OUTDIR/NAME_ansi.emf and
// OUTDIR/NAME_unicode.emf.
void writeTextLabel(const std::filesystem::path& dir, const std::string& name, brov::metafiles::Size size,
                    void (*draw)(brov::metafiles::EmfWriter&, brov::metafiles::TextRecords))
{
    using brov::metafiles::TextRecords;
    for (const auto& kind : {std::pair{TextRecords::Ansi, "_ansi"}, {TextRecords::Unicode, "_unicode"}}) {
        const std::string label = name + kind.second;
        writeFile(dir / (label + ".emf"),
                  emf(size, label.c_str(), [&](brov::metafiles::EmfWriter& w) { draw(w, kind.first); }));
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace brov::metafiles;
    const bool tests = argc == 3 && std::string(argv[1]) == "--test-pictures";
    if (argc != 2 && !tests) {
        std::fprintf(stderr, "usage: %s [--test-pictures] OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[argc - 1];
        std::filesystem::create_directories(dir);
        if (tests) {
            writeFile(dir / "glyph_text.emf", emf(kGlyphLabelSize, "glyph_text", drawGlyphLabel));
            writeTextLabel(dir, "greeting", kGreetingSize, drawGreeting);
            writeTextLabel(dir, "charsets", kCharsetsLabelSize, drawCharsetsLabel);
            for (const NamedPicture& picture : wmfTestPictures())
                writeFile(dir / picture.name, picture.bytes);
        } else {
            writeFile(dir / "band_music.wmf", wmf(kBandSize, drawMusicBand));
            writeFile(dir / "bv_rose.emf", emf(kRoseSize, "bv_rose", drawRose));
            writeFile(dir / "flower.wmf", wmf(kFlowerSize, drawFlower));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
