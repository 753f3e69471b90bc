/*
 * Packs gathered files into an archive of one or more volumes and unpacks them again. Backup
 * collects names, measures the files, writes a header and then, for each member, a name record, a
 * time stamp and its data; Restore reads the same sequence back. A member's data is a run of
 * sections, one for each volume it touches, written by WriteFileData and read by ReadFileData.
 * Both directions share ErrorCode and ContinueFlag: a failure sets the first and clears the
 * second, the loops then wind down, and the code is reported once at the end. Other failures leave
 * as exceptions.
 */
#include "archive/backup.h"

#include "archive/ArchiveFormat.h"
#include "archive/ChunkCodec.h"
#include "archive/TargetPath.h"
#include "platform/files/DirectoryListing.h"
#include "platform/files/DosDateTime.h"
#include "platform/files/FileAttributes.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/files/PathNames.h"
#include "platform/files/TempFile.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cstring>

namespace brov::archive {

using files::FileStream;

namespace {

constexpr const char* kStreamWriteError = "Stream write error";
constexpr const char* kDiskPrompt = "Please insert disk %s and click OK to continue.";
constexpr int64_t kLargestSize = INT32_MAX;   // sizes are counted in 32-bit signed fields

// Damage found while reading a data section. Where a member is being written it
// becomes error code 1; elsewhere it leaves Restore with its text.
class DataDamage : public Error {
public:
    using Error::Error;
};

int zlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clFastest: return 1;
    case clNone: return 0;
    case clDefault: return -1;
    case clMax: return 9;
    }
    return 1;
}

// A source that ends within the four bytes throws DataDamage with the caller's text, so each place
// reading an integer chooses its own message.
int32_t readInt32(FileStream& source, const char* damage)
{
    unsigned char bytes[4];
    if (source.read(bytes, 4) != 4)
        throw DataDamage(damage);
    return getInt32(bytes);
}

// Removes one "/s" flag that ends an entry (" /s", the blank required: on this
// system "/s" begins many paths, /srv or /home/sam).
bool takeRecursionFlag(std::string& entry)
{
    if (entry.size() < 3)
        return false;
    std::string_view tail(entry.data() + entry.size() - 3, 3);
    if (tail != " /s" && tail != " /S")
        return false;
    entry = text::trim(std::string_view(entry).substr(0, entry.size() - 3));
    return true;
}

bool hasWildcards(std::string_view mask)
{
    return mask.find_first_of("*?") != std::string_view::npos;
}

// One toolkit serves all TBackupFile objects. Being a local static, it is built at first use,
// whatever the order in which other globals start.
TBackupFile::Toolkit& toolkitRef()
{
    static TBackupFile::Toolkit toolkit;
    return toolkit;
}

// Deletes the temporary ID file on every way out of Backup.
struct TempFileGuard {
    std::string path;
    ~TempFileGuard()
    {
        if (!path.empty())
            files::deleteFile(path);
    }
};

} // namespace

// A code without a case gives an empty text.
std::string TBackupFile::errorText(int32_t code)
{
    switch (code) {
    case ecReadFile: return "Błąd odczytu pliku";
    case ecOverwrite: return "Overwriting file failed";
    case ecReadArchive: return "Błąd odczytu archiwum";
    case ecWriteArchive: return "Błąd zapisu do archiwum";
    case ecArchiveType: return "Invalid archive type";
    case ecCompression: return "Compression error";
    case ecTempFile: return "Cannot create temporary file to save the file IDs";
    }
    return std::string();
}

void TBackupFile::setToolkit(Toolkit toolkit)
{
    toolkitRef() = std::move(toolkit);
}

const TBackupFile::Toolkit& TBackupFile::toolkit()
{
    return toolkitRef();
}

// Both areas hold one full chunk, the size the codec demands of its output. Packing reads into
// chunk_ and encodes into block_; unpacking decodes into block_.
TBackupFile::TBackupFile()
    : codec_(std::make_unique<ChunkCodec>()),
      chunk_(new unsigned char[kChunkSize]),
      block_(new unsigned char[kChunkSize])
{
}

TBackupFile::~TBackupFile() = default;

std::string TBackupFile::GetVersionText() const
{
    return "5.00";
}

void TBackupFile::SetVersionText(const std::string&) {}

void TBackupFile::SetBackupMode(TBackupMode value)
{
    // Incremental packing picks files by their archive attribute, so the change to it also turns
    // on clearing that mark; otherwise the next run would pick the same files again. Leaving the
    // mode does not turn the flag off, and setting the same mode twice changes nothing.
    if (value != FBackupMode && value == bmIncremental)
        SetArchiveFlag = true;
    FBackupMode = value;
}

// ---------------------------------------------------------------------------
// Packing

void TBackupFile::CollectFiles(const std::string& Entry)
{
    std::string entry = Entry;
    bool recurse = takeRecursionFlag(entry);
    std::string folder = files::nativeFilePath(entry);
    std::string mask = files::nativeFileName(entry);
    if (mask == "." || mask == "..")
        return;   // names a folder, never a file

    if (recurse) {
        // Subfolders first, depth first. Links to folders are not followed: one that
        // points back up the tree would gather for ever.
        for (const files::DirectoryEntry& sub : files::listDirectory(folder, "*")) {
            if (!sub.directory || sub.symlink || sub.hidden || sub.system)
                continue;
            CollectFiles(files::expandFileName(folder + sub.name + "/" + mask) + " /s");
        }
    }
    // Tested after the descent, because an entry that ends with "/" has no file name to match.
    if (mask.empty())
        return;

    auto add = [this](const std::string& found) {
        std::string name = files::expandFileName(found);
        // Names keep their case: the file system tells "A.ini" from "a.ini".
        if (gatheredSet_.count(name) || name == archiveName_)
            return;
        if (FBackupMode == bmIncremental && !files::hasArchiveAttribute(name))
            return;
        gatheredSet_.insert(name);
        gathered_.push_back(name);
    };
    // A plain name needs one existence test and no folder listing.
    if (!hasWildcards(mask)) {
        if (files::fileExists(folder + mask))
            add(folder + mask);
        return;
    }
    for (const files::DirectoryEntry& e : files::listDirectory(folder, mask))
        if (e.regularFile)
            add(folder + e.name);
}

// Also fails when no volume is open. Callers need only stop on false, since the error code and the
// stop flag are already set here.
bool TBackupFile::writeArchive(const void* data, size_t n)
{
    if (archive_ && archive_->write(data, n))
        return true;
    ErrorCode = ecWriteArchive;
    ContinueFlag = false;
    return false;
}

bool TBackupFile::writeArchiveInt(int32_t value)
{
    std::string bytes;
    putInt32(bytes, value);
    return writeArchive(bytes.data(), bytes.size());
}

bool TBackupFile::Backup(const std::vector<std::string>& Files, const std::string& ArchiveName)
{
    // Checked before any state changes. With 16489 a new block may begin below position 5, so a
    // continuation volume holding its 4-byte signature takes one. With 16488 the limit would be 4,
    // no block would fit, and volumes would follow each other without end.
    if (MaxSize != 0 && MaxSize < kSmallestMaxSize)
        throw Error(format("A volume size of %d bytes leaves no room for data in a volume: give 0 or at least %d",
                           MaxSize, kSmallestMaxSize));

    ErrorCode = 0;
    gathered_.clear();
    gatheredSet_.clear();
    archiveName_ = ArchiveName;
    for (const std::string& entry : Files)
        CollectFiles(entry);

    bool result = false;
    // Set before the first progress event, whose handler may already ask to stop.
    ContinueFlag = true;
    progressAt(std::string(), 0);

    TempFileGuard idFile;
    try {
        // The header carries the total size ahead of the members, so all files are measured first.
        // A file that cannot be opened or is too large throws here, before the archive file is
        // created.
        TotalSize = 0;
        int64_t total = 0;
        std::string idText;
        for (const std::string& name : gathered_) {
            if (!files::fileExists(name))
                continue;
            std::unique_ptr<FileStream> file = FileStream::open(name, FileStream::Mode::Read);
            if (!file)
                throw Error(format(kCannotOpenFile, name.c_str()));
            int64_t size = file->size();
            if (size > kLargestSize)
                throw Error(format("Cannot pack %s: a file of 2 GiB or more does not fit in an archive", name.c_str()));
            total += size;
            // One line for each file: full name, tab, DOS date and time as a number, "=", size,
            // and a line end.
            if (SaveFileID)
                idText += name + "\t" + std::to_string(file->dosDateTime()) + "=" + std::to_string(size) + "\r\n";
        }

        bool idListed = false;
        if (SaveFileID) {
            std::string bytes = text::encodeFile(idText);
            idFile.path = files::createTempFile("FID");
            bool ok = !idFile.path.empty();
            if (ok) {
                std::unique_ptr<FileStream> file = FileStream::open(idFile.path, FileStream::Mode::Create);
                // The close counts as part of the success: buffered bytes that fail to reach the
                // file would leave a cut list.
                ok = file && file->write(bytes.data(), bytes.size()) && file->close();
            }
            if (ok) {
                // The list goes first, and the packing loop recognises it by index 0 together with
                // idListed.
                gathered_.insert(gathered_.begin(), idFile.path);
                idListed = true;
                total += static_cast<int64_t>(bytes.size());
            } else {
                ErrorCode = ecTempFile;
                ContinueFlag = false;
            }
        }
        // Each file passed its own check, but two of 1.5 GiB make 3 GiB, which the 32-bit header
        // field cannot hold.
        if (total > kLargestSize)
            throw Error("Cannot pack: the files hold 2 GiB or more together, more than an archive can count");
        TotalSize = static_cast<int32_t>(total);

        archive_ = FileStream::open(ArchiveName, FileStream::Mode::Create);
        volume_ = 1;
        // The ID list is not counted among the files, although its bytes are part of TotalSize.
        FileCount = static_cast<int32_t>(std::min<size_t>(gathered_.size() - (idListed ? 1 : 0), INT32_MAX));
        if (!archive_) {
            ErrorCode = ecWriteArchive;
            ContinueFlag = false;
        } else {
            // Title length, title, total size, file count: Restore reads the fields in this order.
            std::string title = encodeMemberName(BackupTitle);
            std::string header;
            putInt32(header, static_cast<int32_t>(title.size()));
            header += title;
            putInt32(header, TotalSize);
            putInt32(header, FileCount);
            if (!archive_->write(header.data(), header.size())) {
                ErrorCode = ecWriteArchive;
                ContinueFlag = false;
            }
        }
        ProcessedSize = 0;

        for (size_t i = 0; i < gathered_.size() && ContinueFlag; ++i) {
            const std::string& name = gathered_[i];
            if (!files::fileExists(name))
                continue;   // vanished since gathering: passed over
            bool isIdList = idListed && i == 0;
            CurrentFile = isIdList ? std::string(kFileList) : name;
            // The list is stored under its fixed record name instead of its temporary path;
            // Restore knows it by that name and does not write it out.
            std::string stored = isIdList ? std::string(kFileList) : encodeMemberName(name);
            std::string head;
            putInt32(head, static_cast<int32_t>(stored.size()));
            head += stored;
            if (!archive_->write(head.data(), head.size()))
                throw Error(kStreamWriteError);

            CurrentFile = name;
            bool packed = false;
            member_ = FileStream::open(name, FileStream::Mode::Read);
            std::string stamp;
            if (member_)
                putInt32(stamp, member_->dosDateTime());
            // With no open member the stamp stays empty, and the test stops before writing it.
            if (!member_ || !archive_->write(stamp.data(), stamp.size())) {
                ErrorCode = ecReadFile;
                ContinueFlag = false;
            } else {
                // The size is taken afresh from the open file, which may have changed since it was
                // measured.
                remaining_ = member_->size();
                // The body runs at least once, so an empty file still gets a section, which
                // Restore expects after every stamp. Each further turn writes a section into the
                // next volume.
                do
                    WriteFileData();
                while (remaining_ > 0 && ContinueFlag);
                packed = ContinueFlag;
            }
            member_.reset();
            // Only a member that went into the archive whole loses its mark; one whose
            // packing failed or was stopped must still count as changed next time.
            if (SetArchiveFlag && packed)
                files::clearArchiveAttribute(name);
        }

        // A name length of 0 ends the archive.
        if (ContinueFlag && writeArchiveInt(0))
            result = true;
    } catch (...) {
        // Both files are released before the exception goes on; the ID file is deleted by its
        // guard.
        member_.reset();
        archive_.reset();
        throw;
    }

    // Buffered bytes reach the file only now; a close that loses them is a failed
    // write, not a success.
    if (archive_ && !archive_->close() && result) {
        // Reached only when all else succeeded, so an earlier error code is not overwritten.
        result = false;
        ErrorCode = ecWriteArchive;
    }
    archive_.reset();
    if (!idFile.path.empty()) {
        // Deleted before the closing events run; clearing the path keeps the guard from deleting
        // it a second time.
        files::deleteFile(idFile.path);
        idFile.path.clear();
    }

    progressAt(std::string(), 100);
    if (ErrorCode != 0)
        ReportError(ErrorCode);
    return result;
}

// Writes one section: the signature, blocks of a length and its payload, and a length of 0. It
// returns with remaining_ above 0 when the volume is full, having opened the next one, and the
// caller then calls it again.
void TBackupFile::WriteFileData()
{
    if (!writeArchive(kSectionSignature.data(), kSectionSignature.size()))
        return;
    int level = zlibLevel(CompressionLevel);
    while (remaining_ > 0 && ContinueFlag) {
        // With MaxSize 100000 no block begins at 83516 or later. One begun at 83515 ends by 99903
        // at the latest; the closing 0 and the 16-byte NEXT:DISK record bring that to 99923, still
        // within the volume.
        if (MaxSize != 0 && archive_->position() >= static_cast<int64_t>(MaxSize) - kVolumeReserve)
            break;
        size_t want = static_cast<size_t>(std::min<int64_t>(remaining_, kChunkSize));
        size_t got = member_->read(chunk_.get(), want);
        // A short read is an error only when the stream says so; otherwise the file has simply
        // become shorter, and the bytes that did arrive are packed.
        if (got < want && member_->readFailed()) {
            ErrorCode = ecReadFile;
            ContinueFlag = false;
            break;
        }
        if (got == 0) {
            // The file has shrunk since it was opened: its data ends here.
            remaining_ = 0;
            break;
        }
        // Both counters use unpacked bytes, the same measure as TotalSize, so the progress share
        // does not depend on how well the data compresses.
        remaining_ -= static_cast<int64_t>(got);
        ProcessedSize += static_cast<int64_t>(got);
        int32_t n = codec_->encode(chunk_.get(), got, level, block_.get());
        if (n == 0) {
            ErrorCode = ecCompression;
            ContinueFlag = false;
        }
        // The sign tells how the payload is stored: 300 is a stream of 300 bytes, -300 is 300 raw
        // bytes. The negation is done in 64 bits.
        if (ContinueFlag && writeArchiveInt(n))
            writeArchive(block_.get(), static_cast<size_t>(n < 0 ? -static_cast<int64_t>(n) : n));
        pumpMessages();
        progress(CurrentFile);
    }
    // The loop's breaks lead here too, so a section cut short by a full volume is closed like a
    // complete one.
    if (!writeArchiveInt(0))
        return;

    // Only a member with data left starts a new volume. If it ends just as the volume fills, the
    // next member's name still goes into this volume, followed by a section without blocks.
    if (remaining_ > 0 && ContinueFlag) {
        ++volume_;
        std::string digits = volumeDigits(volume_);
        std::string record;
        putInt32(record, static_cast<int32_t>(kNextDisk.size() + digits.size()));
        record += kNextDisk;
        record += digits;
        if (!writeArchive(record.data(), record.size()))
            return;
        // The volume is closed before the question is asked, so that its bytes are written out
        // before the user changes the disk.
        bool closed = archive_->close();
        archive_.reset();
        if (!closed) {
            ErrorCode = ecWriteArchive;
            ContinueFlag = false;
            return;
        }
        // After a refusal archive_ stays null. ContinueFlag is false then, which keeps Backup from
        // writing through it.
        ContinueFlag = askForDisk(volume_, std::to_string(volume_));
        if (ContinueFlag) {
            archive_ = FileStream::open(volumeFileName(archiveName_, volume_), FileStream::Mode::Create);
            if (!archive_) {
                ErrorCode = ecWriteArchive;
                ContinueFlag = false;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Unpacking

bool TBackupFile::Restore(const std::string& ArchiveName, const std::string& TargetDirIn)
{
    std::string TargetDir = TargetDirIn;
    // Target paths are made by plain joining and rely on this slash.
    if (!TargetDir.empty() && TargetDir.back() != '/')
        TargetDir += '/';
    ErrorCode = 0;
    ContinueFlag = true;
    unfinished_.clear();
    // A missing archive gives false without an error code or an event, unlike one that exists but
    // cannot be opened, which throws.
    if (!files::fileExists(ArchiveName))
        return false;

    std::unique_ptr<FileStream> source = FileStream::open(ArchiveName, FileStream::Mode::Read);
    if (!source)
        throw Error(kArchiveReadError);
    try {
        int32_t titleLength = readInt32(*source, kArchiveReadError);
        // The title is passed over, not kept. A negative length, or one beyond the end of the
        // file, counts as damage.
        if (titleLength < 0 || titleLength > source->remaining() || !source->skip(titleLength))
            throw Error(kArchiveReadError);
        TotalSize = readInt32(*source, kArchiveReadError);
        FileCount = readInt32(*source, kArchiveReadError);
    } catch (const Error&) {
        source.reset();
        throw Error(kArchiveReadError);
    }
    ProcessedSize = 0;
    // A continuation carries on the member written last in this run, never a file
    // named by an earlier operation.
    CurrentFile.clear();
    // These three outlive one turn of the loop: a continuation record has no name or stamp of its
    // own and relies on what was decided for the member before it.
    bool memberWritten = false;
    int32_t memberDateTime = files::kNoDosDateTime;
    bool DoRestore = true;
    int64_t volume = 1;

    while (ContinueFlag) {
        int32_t length = readInt32(*source, kStreamReadError);
        if (length == 0)
            break;
        // A negative length is passed over, and the next four bytes are read as a length.
        if (length < 0)
            continue;
        // Checked before the name is allocated, so a damaged length cannot ask for a huge string.
        if (length > kLongestName || length > source->remaining())
            throw Error(kStreamReadError);
        std::string name(static_cast<size_t>(length), '\0');
        if (source->read(name.data(), name.size()) != name.size())
            throw Error(kStreamReadError);

        if (name.compare(0, kNextDisk.size(), kNextDisk) == 0) {
            source.reset();
            // The member before this record goes on in the next volume: it is
            // whole only once its continuation has been read.
            if (DoRestore && memberWritten)
                unfinished_ = CurrentFile;
            // The record must name the volume that follows the current one.
            if (!namesVolume(name, volume + 1))
                throw Error(kStreamReadError);
            std::string digits = volumeDigits(volume + 1);
            ++volume;
            // The user sees "2" for "002". For "000" no other digit is found, and min turns that
            // result into 3, a position substr accepts.
            std::string shown = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
            std::string next = volumeFileName(ArchiveName, volume);
            // Asks again until the volume's file is there or the user gives up.
            do
                ContinueFlag = askForDisk(std::stoi(digits), shown);
            while (ContinueFlag && !files::fileExists(next));
            if (!ContinueFlag)
                break;
            source = FileStream::open(next, FileStream::Mode::Read);
            if (!source)
                throw Error(format(kCannotOpenFile, next.c_str()));
            // A member that was written goes on at the end of its file. The section of a skipped
            // one is only read past, to reach the next record.
            if (DoRestore && memberWritten) {
                std::unique_ptr<FileStream> target = FileStream::open(CurrentFile, FileStream::Mode::Append);
                if (!target)
                    throw Error(format(kCannotOpenFile, CurrentFile.c_str()));
                bool ended = false;
                try {
                    ended = ReadFileData(*source, target.get(), true);
                } catch (...) {
                    // The part already written is still stamped and closed. The name is noted
                    // afterwards, since a handler may have changed it, and the exception then
                    // leaves Restore.
                    finishRestored(target, memberDateTime);
                    unfinished_ = CurrentFile;
                    throw;
                }
                finishRestored(target, memberDateTime);
                markFinished(ended);
            } else {
                ReadFileData(*source, nullptr, false);
            }
            continue;
        }

        int32_t dateTime = readInt32(*source, kStreamReadError);
        bool isIdList = name == kFileList;
        std::string text = decodeMemberName(name);
        std::optional<std::string> target;
        // Folders are kept when asked for, or when there is no target folder to put bare names
        // into.
        if (TargetDir.empty() || RestoreFullPath)
            target = storedTargetPath(TargetDir, text);
        else
            target = flatTargetPath(TargetDir, text);
        // A refused name ends the whole run, not just this member. The ID list is exempt because
        // it is never written.
        if (!target && !isIdList) {
            ErrorCode = ecReadFile;
            ContinueFlag = false;
            break;
        }
        CurrentFile = target.value_or(TargetDir + files::extractFileName(text));
        memberWritten = false;

        bool exists = files::fileExists(CurrentFile);
        // Only a strictly earlier stamp counts as older: with equal stamps, the two "newer" modes
        // leave the existing file alone.
        bool older = exists && files::fileDosDateTime(CurrentFile) < dateTime;
        switch (RestoreMode) {
        case rmAll: DoRestore = true; break;
        case rmNoOverwrite: DoRestore = !exists; break;
        case rmNewer: DoRestore = !exists || older; break;
        case rmExisting: DoRestore = exists; break;
        case rmExistingNewer: DoRestore = exists && older; break;
        }
        // The handler comes after the mode and receives its decision. For the ID list it is not
        // called.
        if (isIdList)
            DoRestore = false;
        else if (OnRestoreFile)
            OnRestoreFile(*this, CurrentFile, dateTime, DoRestore);

        if (DoRestore) {
            // The folder is worked out after the handler has run. If it cannot be made, the member
            // is skipped and its data read past below.
            std::string folder = files::nativeFilePath(CurrentFile);
            files::forceDirectories(folder);
            DoRestore = files::directoryExists(folder);
        }
        if (DoRestore) {
            std::unique_ptr<FileStream> file = FileStream::open(CurrentFile, FileStream::Mode::Create);
            if (!file) {
                ErrorCode = ecOverwrite;
                ContinueFlag = false;
            } else {
                // Set before the first byte is written, so that a failure from here on leaves the
                // name of the incomplete file behind.
                unfinished_ = CurrentFile;
                bool ended = false;
                try {
                    ended = ReadFileData(*source, file.get(), true);
                } catch (const DataDamage&) {
                    // The damage becomes an error code, so the steps below still stamp and close
                    // what was written.
                    ErrorCode = ecReadFile;
                    ContinueFlag = false;
                }
                // Closing comes before marking: a failed close sets ErrorCode, which markFinished
                // reads.
                finishRestored(file, dateTime);
                markFinished(ended);
                memberWritten = true;
                memberDateTime = dateTime;
            }
        } else {
            ReadFileData(*source, nullptr, false);
        }
    }
    source.reset();

    // Taken before the last progress event, whose handler can therefore no longer change the
    // result.
    bool result = ErrorCode == 0 && ContinueFlag;
    progressAt(std::string(), 100);
    if (ErrorCode != 0)
        ReportError(ErrorCode);
    return result;
}

// Hands the finished file to OnFileRestored, then stamps and closes it. The flush lets a handler
// that opens the file by name find all its data. A handler may also take or drop the stream, and
// then there is nothing left to do here.
void TBackupFile::finishRestored(std::unique_ptr<FileStream>& target, int32_t dateTime)
{
    if (OnFileRestored) {
        target->flush();
        OnFileRestored(*this, CurrentFile, target);
    }
    if (!target)
        return;
    target->setDosDateTime(dateTime);
    if (!target->close()) {
        ErrorCode = ecOverwrite;
        ContinueFlag = false;
    }
    target.reset();
}

// Keeps unfinished_ naming the member unless its section ended without an error. If a NEXT:DISK
// record follows, Restore sets the name again, since the section was then only a part.
void TBackupFile::markFinished(bool sectionEnded)
{
    // A handler of OnFileRestored may have renamed the member.
    if (sectionEnded && ErrorCode == 0)
        unfinished_.clear();
    else
        unfinished_ = CurrentFile;
}

// Reads one section and returns whether its closing 0 was reached. Without DoWrite the payloads
// are skipped undecoded, which leaves the source at the next record just the same.
bool TBackupFile::ReadFileData(FileStream& Source, FileStream* Target, bool DoWrite)
{
    unsigned char signature[4];
    if (Source.read(signature, 4) != 4 || std::memcmp(signature, kSectionSignature.data(), 4) != 0)
        throw DataDamage(kInvalidArchiveType);
    int32_t n = 0;
    do {
        n = readInt32(Source, kStreamReadError);
        // Widened before negating, because the lowest 32-bit value has no positive counterpart in
        // 32 bits.
        int64_t length = n < 0 ? -static_cast<int64_t>(n) : n;
        size_t written = 0;
        if (n != 0 && DoWrite) {
            if (length > kChunkSize) {
                // Only damage gives such a block; its payload would not fit the area.
                ErrorCode = ecReadFile;
                ContinueFlag = false;
            } else {
                // The payload is used where the read buffer holds it.
                const unsigned char* data = Source.peek(static_cast<size_t>(length));
                // Null means the source does not hold the whole payload.
                if (!data)
                    throw DataDamage(kStreamReadError);
                size_t count = static_cast<size_t>(length);
                if (n > 0) {
                    // count goes in as the payload length and comes back as the number of bytes
                    // decoded. After a failure, what was decoded is still written below, and then
                    // the loop ends.
                    if (!codec_->decode(data, count, block_.get(), count)) {
                        ErrorCode = ecCompression;
                        ContinueFlag = false;
                    }
                    data = block_.get();
                }
                if (Target && count > 0) {
                    if (Target->write(data, count)) {
                        written = count;
                    } else {
                        ErrorCode = ecOverwrite;
                        ContinueFlag = false;
                    }
                }
                // Skipped only now, since a raw block is written straight from the read buffer and
                // data must stay valid until then.
                Source.skip(length);
            }
        } else if (n != 0) {
            if (!Source.skip(length))
                throw DataDamage(kStreamReadError);
        }
        pumpMessages();
        // Skipped members do not add to ProcessedSize, so the share counts restored data only.
        if (Target) {
            ProcessedSize += static_cast<int64_t>(written);
            progress(CurrentFile);
        }
    } while (n != 0 && ContinueFlag);
    // Depends on the closing 0 alone: a stop requested at that very moment still leaves a complete
    // section.
    return n == 0;
}

// ---------------------------------------------------------------------------
// Events and the toolkit

void TBackupFile::progress(const std::string& fileName)
{
    if (!OnProgress)
        return;
    // The header's total may be 0 (empty members only) or wrong (a damaged header,
    // files that grew): the share stays within 0 to 100 and never divides by 0.
    TPercentage percent = 100;
    // 50 of 200 gives 25; 300 of 200 would give 150 and is held at 100.
    if (TotalSize > 0)
        percent = static_cast<TPercentage>(std::clamp<int64_t>(ProcessedSize * 100 / TotalSize, 0, 100));
    progressAt(fileName, percent);
}

// Passes ContinueFlag along, through which a handler stops the operation; the loops look at it
// after the current block.
void TBackupFile::progressAt(const std::string& fileName, TPercentage percent)
{
    if (OnProgress)
        OnProgress(*this, fileName, percent, ContinueFlag);
}

void TBackupFile::pumpMessages()
{
    if (toolkit().processMessages)
        toolkit().processMessages();
}

bool TBackupFile::askForDisk(int64_t volume, const std::string& shownNumber)
{
    // A handler takes the place of the toolkit's question. With neither, the answer is no, so an
    // operation that needs another volume stops.
    if (OnNeedDisk) {
        OnNeedDisk(*this, static_cast<uint16_t>(volume), ContinueFlag);
        return ContinueFlag;
    }
    if (!toolkit().askOkCancel)
        return false;
    return toolkit().askOkCancel("Information", format(kDiskPrompt, shownNumber.c_str()));
}

// OnError replaces the toolkit's message. With neither set, the failure shows only in ErrorCode
// and the result.
void TBackupFile::ReportError(int32_t Code)
{
    std::string text = errorText(Code);
    if (OnError)
        OnError(*this, Code, text);
    else if (toolkit().showError)
        toolkit().showError("Error", text);
}

} // namespace brov::archive
