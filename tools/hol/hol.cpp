// hol: a thin command-line front over the archive component, for tests and for
// looking into theme archives.
//
//   hol pack [--level fastest|none|default|max] [--max-size N] [--title T]
//            [--file-id] [--incremental] ARCHIVE ENTRY...
//   hol unpack [--mode all|no-overwrite|newer|existing|existing-newer] [--full-path]
//              ARCHIVE [DIR]
//   hol list ARCHIVE
//
// Exit status: 0 when the component says true, 1 when it says false (its error text
// on stderr), 2 when it raises (the text on stderr), 64 for a wrong command line.
// Every volume goes into the archive's folder: packing answers the disk prompt with
// OK, unpacking with OK while the next volume is there, else Cancel; both answer
// Cancel where the volume names would start over (volume 1002), and say why on
// stderr. list prints one line per record: its name, its date-time and its
// unpacked size, separated by tabs. It follows the volumes as unpack does, with
// the same checks, and stops as unpack does (status 1, the reason on stderr). A
// name holding a control character (a Tab, a line break), or beginning with a
// double quote, is printed as a JSON string (text::quoted), so every record
// stays one line; any other name, backslashes and all, is printed as it is.

#include "archive/ArchiveFormat.h"
#include "archive/ChunkCodec.h"
#include "archive/backup.h"
#include "platform/files/DosDateTime.h"
#include "platform/files/FileStream.h"
#include "platform/files/Files.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace brov;
using namespace brov::archive;

namespace {

constexpr int kUsage = 64;
// Volumes 2 to 1001 have names of their own (theme.002 ... theme.999, theme.000,
// theme.001); volume 1002 is theme.002 again.
constexpr int kLastDistinctVolume = 1001;

// The volumes of one archive, all in its folder, counted from 1 as they are
// asked for; unpack and list read them by one rule, pack writes them by it.
class VolumeChain {
public:
    explicit VolumeChain(std::string archive) : archive_(std::move(archive)) {}

    // Whether the next volume may be written; else reason() says why.
    bool writeNext()
    {
        ++volume_;
        if (volume_ <= kLastDistinctVolume)
            return true;
        reason_ = format("Volume %lld would overwrite %s: an archive holds at most %d volumes",
                         static_cast<long long>(volume_), next().c_str(), kLastDistinctVolume);
        return false;
    }
    // Whether the next volume may be read and is there; else reason() says why.
    bool readNext()
    {
        ++volume_;
        if (volume_ > kLastDistinctVolume) {
            reason_ = format("Volume %lld would be %s again: the volumes do not end after volume %d",
                             static_cast<long long>(volume_), next().c_str(), kLastDistinctVolume);
            return false;
        }
        if (!files::fileExists(next())) {
            reason_ = format("Volume %lld is missing: %s", static_cast<long long>(volume_), next().c_str());
            return false;
        }
        return true;
    }
    int64_t volume() const { return volume_; }
    std::string next() const { return volumeFileName(archive_, volume_); }
    const std::string& reason() const { return reason_; }

private:
    std::string archive_;
    int64_t volume_ = 1;
    std::string reason_;
};

// A stop of the chain is the component's false, with the reason for a text.
int stopped(const VolumeChain& chain)
{
    if (!chain.reason().empty())
        std::cerr << chain.reason() << "\n";
    return 1;
}

int usage()
{
    std::cerr << "usage: hol pack [--level fastest|none|default|max] [--max-size N] [--title T]\n"
                 "                [--file-id] [--incremental] ARCHIVE ENTRY...\n"
                 "       hol unpack [--mode all|no-overwrite|newer|existing|existing-newer] [--full-path]\n"
                 "                  ARCHIVE [DIR]\n"
                 "       hol list ARCHIVE\n";
    return kUsage;
}

void reportErrors(TBackupFile& bf)
{
    bf.OnError = [](TBackupFile&, int32_t, const std::string& text) { std::cerr << text << "\n"; };
}

int pack(const std::vector<std::string>& args)
{
    static const std::map<std::string, TCompressionLevel> levels{
        {"fastest", clFastest}, {"none", clNone}, {"default", clDefault}, {"max", clMax}};
    TBackupFile bf;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& opt = args[i];
        bool hasValue = i + 1 < args.size();
        if (opt == "--level" && hasValue && levels.count(args[i + 1])) {
            bf.CompressionLevel = levels.at(args[++i]);
        } else if (opt == "--max-size" && hasValue && text::tryStrToInt(args[i + 1], bf.MaxSize)) {
            ++i;
        } else if (opt == "--title" && hasValue) {
            bf.BackupTitle = args[++i];
        } else if (opt == "--file-id") {
            bf.SaveFileID = true;
        } else if (opt == "--incremental") {
            bf.SetBackupMode(bmIncremental);
        } else {
            return usage();
        }
    }
    if (i >= args.size())
        return usage();
    std::string archive = args[i++];
    std::vector<std::string> entries(args.begin() + static_cast<long>(i), args.end());
    reportErrors(bf);
    VolumeChain chain(archive);
    bf.OnNeedDisk = [&chain](TBackupFile&, uint16_t, bool& go) { go = chain.writeNext(); };
    return bf.Backup(entries, archive) ? 0 : stopped(chain);
}

int unpack(const std::vector<std::string>& args)
{
    static const std::map<std::string, TRestoreMode> modes{{"all", rmAll},
                                                           {"no-overwrite", rmNoOverwrite},
                                                           {"newer", rmNewer},
                                                           {"existing", rmExisting},
                                                           {"existing-newer", rmExistingNewer}};
    TBackupFile bf;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (args[i] == "--mode" && i + 1 < args.size() && modes.count(args[i + 1]))
            bf.RestoreMode = modes.at(args[++i]);
        else if (args[i] == "--full-path")
            bf.RestoreFullPath = true;
        else
            return usage();
    }
    if (i >= args.size() || args.size() - i > 2)
        return usage();
    std::string archive = args[i];
    std::string target = i + 1 < args.size() ? args[i + 1] : std::string();
    reportErrors(bf);
    if (!files::fileExists(archive)) {
        std::cerr << format(kCannotOpenFile, archive.c_str()) << "\n";
        return 1;
    }
    VolumeChain chain(archive);
    bf.OnNeedDisk = [&chain](TBackupFile&, uint16_t, bool& go) { go = chain.readNext(); };
    return bf.Restore(archive, target) ? 0 : stopped(chain);
}

// A name as list prints it (see the top of this file).
std::string shownName(const std::string& name)
{
    bool plain = name.empty() || name.front() != '"';
    for (unsigned char c : name)
        plain = plain && c >= 0x20;
    return plain ? name : text::quoted(name);
}

// list reads the container itself: the component unpacks, it does not list.
class Lister {
public:
    explicit Lister(std::string archive) : archive_(archive), chain_(std::move(archive)) {}

    // False when the volumes stop as they stop unpack (chain().reason()).
    bool run()
    {
        source_ = files::FileStream::open(archive_, files::FileStream::Mode::Read);
        if (!source_)
            throw Error(format(kCannotOpenFile, archive_.c_str()));
        int32_t titleLength = readInt();
        if (titleLength < 0 || titleLength > source_->remaining())
            throw Error(kArchiveReadError);
        source_->skip(titleLength);
        readInt();   // total size
        readInt();   // file count
        for (;;) {
            int32_t length = readInt();
            if (length == 0)
                break;
            if (length < 0)
                continue;
            if (length > kLongestName || length > source_->remaining())
                throw Error(kStreamReadError);
            std::string name(static_cast<size_t>(length), '\0');
            source_->read(name.data(), name.size());
            if (name.rfind(std::string(kNextDisk), 0) == 0) {
                if (!namesVolume(name, chain_.volume() + 1))
                    throw Error(kStreamReadError);
                if (!chain_.readNext())
                    return false;
                std::string next = chain_.next();
                source_ = files::FileStream::open(next, files::FileStream::Mode::Read);
                if (!source_)
                    throw Error(format(kCannotOpenFile, next.c_str()));
                if (!records_.empty())
                    records_.back().size += section();
                continue;
            }
            Record r;
            r.name = decodeMemberName(name);
            r.stamp = readInt();
            r.size = section();
            records_.push_back(r);
        }
        return true;
    }

    const VolumeChain& chain() const { return chain_; }

    void print() const
    {
        for (const Record& r : records_) {
            std::string when = std::to_string(r.stamp);
            if (std::optional<std::time_t> t = files::fromDosDateTime(r.stamp)) {
                char buf[32];
                std::tm tm{};
                localtime_r(&*t, &tm);
                std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
                when = buf;
            }
            std::cout << shownName(r.name) << '\t' << when << '\t' << r.size << '\n';
        }
    }

private:
    struct Record {
        std::string name;
        int32_t stamp = 0;
        int64_t size = 0;
    };

    int32_t readInt()
    {
        unsigned char b[4];
        if (source_->read(b, 4) != 4)
            throw Error(kStreamReadError);
        return getInt32(b);
    }

    int64_t section()
    {
        char signature[4];
        if (source_->read(signature, 4) != 4 || std::string_view(signature, 4) != kSectionSignature)
            throw Error(kInvalidArchiveType);
        int64_t size = 0;
        std::vector<unsigned char> payload(kChunkSize), chunk(kChunkSize);
        for (int32_t n = readInt(); n != 0; n = readInt()) {
            int64_t length = n < 0 ? -static_cast<int64_t>(n) : n;
            if (length > kChunkSize || source_->read(payload.data(), static_cast<size_t>(length)) != static_cast<size_t>(length))
                throw Error(kStreamReadError);
            if (n < 0) {
                size += length;
                continue;
            }
            size_t produced = 0;
            if (!codec_.decode(payload.data(), static_cast<size_t>(length), chunk.data(), produced))
                throw Error("Compression error");
            size += static_cast<int64_t>(produced);
        }
        return size;
    }

    std::string archive_;
    VolumeChain chain_;
    std::unique_ptr<files::FileStream> source_;
    ChunkCodec codec_;
    std::vector<Record> records_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "pack")
            return pack(args);
        if (command == "unpack")
            return unpack(args);
        if (command == "list" && args.size() == 1) {
            Lister lister(args[0]);
            if (!lister.run())
                return stopped(lister.chain());
            lister.print();
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}
