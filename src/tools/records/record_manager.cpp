/*
 * Holds the state and logic behind the record window: fetching the list, paging, playback and
 * export. Clicks and timer ticks change the flags and texts, then call Changed. The communication
 * session reports back through hooks set in the constructor, and fills the list, the caption and
 * the play state that way. File mode splits playback in two: in mode 1 files on the record drive
 * are played on the PC, while in the other mode Play and Stop are queued as commands and the state
 * follows their acknowledgement. Load sets up the filter and port before the first fetch.
 */
#include "tools/records/record_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <system_error>

#include "tools/records/record_format.h"

namespace k230r {

namespace {

// Accepts a text only as one whole number; blanks, a plus sign, trailing characters or a value too
// large for long give nothing.
std::optional<long> NumberOf(const std::string& text) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

RecordManager::RecordManager(RecordManagerServices services, Integer languageId)
    : s_(std::move(services)), language_(languageId == 2 ? 2 : 1) {
    RecordSessionHooks hooks;
    // The hooks capture this, so the manager must stay at one address for as long as the session
    // lives.
    hooks.MakeRecordList = [this](const std::vector<RecordInfoData>& rows, Integer mode, const std::string& probe) {
        Make_Record_List(list_, rows, mode, probe, filter);
        return list_.RecordCount;
    };
    hooks.RecordShowGrid = [this] { RecordShowGrid(); };
    hooks.ShowQuitPlayMode = [this] { ShowQuitPlayMode(); };
    hooks.SetListCaption = [this](const std::string& caption) {
        listCaption_ = caption;
        Changed();
    };
    hooks.PlayAcknowledged = [this](int action) { PlayAcknowledged(action); };
    session_ = std::make_unique<RecordSession>(s_.link, std::move(hooks));
    // The language is set before the first Text call for the caption.
    session_->LanguageId = language_;
    listCaption_ = session_->Text(RecordSession::GetFileListText);
    if (s_.now) filter = DefaultRecordFilter(s_.now());
}

RecordManager::~RecordManager() {
    // A file still open in the player is stopped and closed here; in the other mode the player
    // holds none.
    if (playState_ != 0 && FileMode() == 1) {
        s_.player.Stop();
        s_.player.Close();
    }
}

void RecordManager::Load(const std::vector<std::string>& ports) {
    // Without a clock the default range falls on the first day of the epoch, 0001-01-01.
    const RecordFilterFile stored = Load_Record_Filter(s_.paths, s_.now ? s_.now() : 0);
    filter = stored.filter;
    playState_ = 0;
    s_.link.NoEchoLink = true;
    list_.RecordListProbeText.clear();
    // The programming port when the system lists it, else the first listed; none: no port.
    std::string port;
    if (!ports.empty()) {
        port = std::find(ports.begin(), ports.end(), s_.link.ComPort) != ports.end() ? s_.link.ComPort : ports.front();
    }
    s_.link.ToolComPort = port;
    frame2Enabled_ = false;
}

void RecordManager::ClickListButton() {
    // The caption doubles as the button's state: it decides whether a click fetches the list or
    // leaves playback mode. Comparing with the session's texts works as long as the captions come
    // from the same source.
    if (listCaption_ == session_->Text(RecordSession::GetFileListText)) {
        label6Visible_ = false;
        // The queue is reset before StopPlayback, which may put a "Stop" into it; the other way
        // round that command would be lost.
        session_->InitCommPlayQueue();
        Save_Record_Filter(s_.paths, {filter, s_.link.ToolComPort}, s_.notifier, s_.texts);
        StopPlayback();
        if (!session_->OpenList()) {
            Changed();
            return;
        }
        // The old list is dropped only once the session has opened, so a failed open leaves the
        // grid's records in place. The transfer itself starts with the next TickComm.
        frame2Enabled_ = false;
        label1Visible_ = false;
        listEnabled_ = false;
        list_.RecordList.clear();
        list_.RecordCount = 0;
        commTimer_ = true;
        Changed();
        return;
    }
    if (listCaption_ == session_->Text(RecordSession::QuitPlayModeText)) {
        // The drive goes with playback mode: a file playing from it stops first.
        if (FileMode() == 1) ClickStop();
        // If the "End" command is not accepted, the window leaves playback mode at once; otherwise
        // it waits for the session's hook to do so.
        if (!session_->AddPlayCommand("End")) {
            ShowQuitPlayMode();
        } else {
            commTimer_ = true;
        }
        Changed();
    }
}

void RecordManager::TickComm() {
    // One-shot: cleared at the start, so a request made while the session runs can set it again
    // and is not wiped at the end.
    commTimer_ = false;
    // A command queued while a session runs is taken by that session.
    if (sessionRunning_) return;
    sessionRunning_ = true;
    // Read before Changed runs, so the choice of session rests on the operation that was set when
    // the tick came.
    const Integer operation = s_.link.CommOperation;
    Changed();
    if (operation == 1) {
        session_->RunList();
    } else if (operation == 2) {
        session_->RunPlay();
    }
    sessionRunning_ = false;
    // Whatever ended the session, the list button is usable again.
    listEnabled_ = true;
    Changed();
}

void RecordManager::AbortSession() {
    // Closes the port under a running session. sessionRunning_ is left alone, as TickComm clears
    // it when the session returns.
    if (sessionRunning_ && s_.link.CommHandle != 0) s_.link.CloseComm();
    commTimer_ = false;
}

void RecordManager::RecordShowGrid() {
    if (list_.RecordCount <= 0) {
        pageCount_ = 0;
        page_ = 0;
        nextEnabled_ = previousEnabled_ = false;
        Changed();
        return;
    }
    // Rounds up, so a part-filled last page counts. With a page size of 20, 41 records would give
    // (41 + 19) / 20 = 3 pages.
    pageCount_ = (list_.RecordCount + kPageRows - 1) / kPageRows;
    ShowPage(0);
    label6Visible_ = true;
    // In mode 1 playback has to wait until the drive is found; in the other mode it is ready at
    // once.
    if (FileMode() == 1) {
        StartRecordDriveSearch();
    } else {
        ShowPlayModeReady();
    }
    Changed();
}

void RecordManager::ShowPage(Long page) {
    // Playback stops before the page changes, because a row number has a meaning only together
    // with page_.
    StopPlayback();
    // A negative page keeps the current one, which is then clamped. With no pages the result is
    // page 0 with both buttons off.
    if (page >= 0) page_ = page;
    page_ = std::clamp<Long>(page_, 0, std::max<Long>(pageCount_ - 1, 0));
    const bool last = page_ >= pageCount_ - 1;
    nextEnabled_ = !last;
    previousEnabled_ = page_ != 0;
    Changed();
}

std::vector<RecordRowTexts> RecordManager::PageRows() const {
    std::vector<RecordRowTexts> rows;
    if (list_.RecordCount <= 0) {
        // An empty list still gives one blank row, so the caller does not get an empty grid.
        rows.emplace_back();
        return rows;
    }
    const Long first = kPageRows * page_;
    const Long count = std::min<Long>(kPageRows, list_.RecordCount - first);
    for (Long r = 0; r < count; ++r) {
        const RecordData& d = list_.RecordList[static_cast<std::size_t>(first + r)];
        // The first column counts across pages, from 1. RecNo is widened before the + 1, so its
        // largest value cannot overflow.
        rows.push_back({{std::to_string(first + r + 1), std::to_string(static_cast<long long>(d.RecNo) + 1),
                         Format_Record_Duration(d.Duration), Format_Record_Time(d), Format_Record_Kind(d.Kind, language_),
                         Format_Record_CallType(d.CallType, language_), Format_Record_CallID(d.CallID, d.Kind)}});
    }
    return rows;
}

void RecordManager::ShowQuitPlayMode() {
    session_->InitCommPlayQueue();
    listCaption_ = session_->Text(RecordSession::GetFileListText);
    frame2Enabled_ = false;
    Changed();
}

void RecordManager::ShowPlayState() {
    // playState_ is 0 when stopped, 1 when playing and 2 when paused. Pause is offered only in
    // mode 1, the one mode in which ClickPause acts.
    switch (playState_) {
        case 0:
            playEnabled_ = true;
            pauseEnabled_ = stopEnabled_ = false;
            if (FileMode() == 0) {
                progressValue_ = 0;
                label6_.clear();
            }
            break;
        case 1:
            playEnabled_ = false;
            pauseEnabled_ = FileMode() == 1;
            stopEnabled_ = true;
            label6_ = T("Rec ID:", "录音ID：") + std::to_string(curRecord_.RecNo) + T("    Duration[s]:", "    时长[秒]：") +
                      std::to_string(curRecord_.Duration);
            break;
        default:
            playEnabled_ = true;
            pauseEnabled_ = false;
            stopEnabled_ = true;
            break;
    }
    Changed();
}

void RecordManager::StartRecordDriveSearch() {
    if (FileMode() != 1) return;
    progressValue_ = 0;
    progressMax_ = 100;
    scanTicks_ = 0;
    label1_ = T("Waitting To Find MP3 Data.", "查找MP3文件，请等待。");
    label6_ = T("Entering record playback mode", "进入录音播放模式。");
    label1Visible_ = true;
    probePaths_ = Make_Record_Probe_Paths(list_.RecordListProbeText);
    // Forgets the drive of an earlier search, so RecordFilePath gives nothing until a new one is
    // found.
    driveBase_.reset();
    scanTimer_ = true;
    Changed();
}

void RecordManager::TickScan() {
    if (!scanTimer_) return;
    ++scanTicks_;
    // Without probe paths no volume is examined, and the ticks simply run on to the time-out.
    if (probePaths_) driveBase_ = Find_Record_Drive(s_.volumes, *probePaths_);
    if (driveBase_) {
        scanTimer_ = false;
        ShowPlayModeReady();
        return;
    }
    // Wraps at 100 to show activity, not a share of work done: tick 250 shows 50.
    progressValue_ = scanTicks_ % 100;
    if (scanTicks_ > kScanGiveUpTicks) {
        label1_ = T("Time Out---", "超时---") + T("No Find MP3 Data.", "未能发现MP3文件。");
        scanTimer_ = false;
    }
    Changed();
}

void RecordManager::ShowPlayModeReady() {
    label1Visible_ = false;
    label6_ = T("Record Playback Mode OK", "进入录音播放模式成功");
    frame2Enabled_ = true;
    progressValue_ = 0;
    playState_ = 0;
    exportEnabled_ = FileMode() == 1;
    ShowPlayState();
}

std::optional<std::filesystem::path> RecordManager::RecordFilePath(const RecordData& record) const {
    if (!driveBase_) return std::nullopt;
    const std::string name = RecordFileName(record);
    if (auto found = FindNoCase(*driveBase_, name)) return found;
    // A file that is not found still gets its expected path, so the failure shows when it is
    // opened or copied. An empty result means that no drive is known.
    return *driveBase_ / name;
}

void RecordManager::ClickPlay(int row) {
    // The row counts within the page; k is the index in the whole list and is checked against
    // RecordCount before use.
    const Long k = kPageRows * page_ + row;
    if (row < 0 || k < 0 || k >= list_.RecordCount) return;
    if (FileMode() == 1) {
        // Played on the PC: without a sound output the user hears nothing and is told so, once.
        noSound_.Check(s_.player.HasSoundOutput());
        // A file is opened only from the stopped state. After a pause the file is still open, and
        // Play goes on from progressValue_, the last position read.
        if (playState_ == 0) {
            curRecord_ = list_.RecordList[static_cast<std::size_t>(k)];
            const auto path = RecordFilePath(curRecord_);
            playFile_ = path.value_or(std::filesystem::path());
            const bool opened = path && s_.player.Open(*path);
            const std::optional<long> length = opened ? s_.player.LengthMs() : std::nullopt;
            if (!length) {
                // A file that opened but has no readable length is closed again, since playState_
                // stays 0 and ClickStop would not close it.
                if (opened) s_.player.Close();
                s_.notifier.Show("Get File Duration Error!");
                return;
            }
            progressMax_ = *length;
            progressValue_ = 0;
        }
        s_.player.Play(progressValue_);
        playTimer_ = true;
        playState_ = 1;
        ShowPlayState();
        return;
    }
    curRecord_ = list_.RecordList[static_cast<std::size_t>(k)];
    session_->SelectedInfoIndex = curRecord_.InfoIndex;
    // "Stop" is queued ahead of "Play", so the running recording ends before the next begins.
    if (playState_ != 0) session_->AddPlayCommand("Stop");
    session_->AddPlayCommand("Play");
    commTimer_ = true;
    Changed();
}

void RecordManager::ClickPause() {
    if (FileMode() != 1 || playState_ != 1) return;
    s_.player.Pause();
    playState_ = 2;
    // With the timer off progressValue_ keeps its last position, which is where ClickPlay resumes.
    playTimer_ = false;
    ShowPlayState();
}

void RecordManager::ClickStop() {
    if (FileMode() == 1) {
        // Does nothing when already stopped, so it can be called freely before a page change, a
        // fetch or the end of playback mode.
        if (playState_ != 1 && playState_ != 2) return;
        s_.player.Stop();
        s_.player.Close();
        playState_ = 0;
        ShowPlayState();
        progressValue_ = 0;
        label6_.clear();
        playTimer_ = false;
        Changed();
        return;
    }
    StopForFileModeZero();
}

void RecordManager::StopForFileModeZero() {
    // Only queues the command. playState_ stays 1 until PlayAcknowledged reports the stop or
    // TickPlay sees the time run out.
    if (playState_ != 1) return;
    session_->AddPlayCommand("Stop");
    commTimer_ = true;
    Changed();
}

void RecordManager::StopPlayback() {
    if (FileMode() == 1) {
        ClickStop();
    } else {
        StopForFileModeZero();
    }
}

void RecordManager::PlayAcknowledged(int action) {
    if (action == 1) {
        playState_ = 1;
        playStart_ = s_.now ? s_.now() : 0;
        // Moments and durations are both in seconds, so the expected end is a plain sum. In this
        // mode progress counts seconds, in mode 1 milliseconds.
        playEnd_ = playStart_ + curRecord_.Duration;
        ShowPlayState();
        progressMax_ = curRecord_.Duration;
        progressValue_ = 0;
        playTimer_ = true;
    } else {
        playState_ = 0;
        ShowPlayState();
        playTimer_ = false;
    }
    Changed();
}

void RecordManager::TickPlay() {
    if (!playTimer_) return;
    if (FileMode() == 1) {
        progressValue_ = s_.player.PositionMs();
        if (progressValue_ >= progressMax_ || s_.player.IsStopped()) {
            ClickStop();
            return;
        }
        Changed();
        return;
    }
    const RecordMoment now = s_.now ? s_.now() : 0;
    // Playback is followed by the clock alone. With a start at 100 and a duration of 5, progress
    // reaches 5 at 105 and the state turns to stopped at 106.
    if (now > playEnd_) {
        playTimer_ = false;
        playState_ = 0;
        ShowPlayState();
        return;
    }
    // A clock set back to before the start leaves the progress where it was.
    if (now - playStart_ >= 0) progressValue_ = static_cast<long>(now - playStart_);
    Changed();
}

std::optional<std::filesystem::path> RecordManager::ExportSource(int row) {
    const Long k = kPageRows * page_ + row;
    if (row < 0 || k < 0 || k >= list_.RecordCount) {
        s_.notifier.Show(T("Invalid Record File!", "录音文件无效！"));
        return std::nullopt;
    }
    const auto path = RecordFilePath(list_.RecordList[static_cast<std::size_t>(k)]);
    if (!path) s_.notifier.Show(T("Invalid Record File!", "录音文件无效！"));
    return path;
}

bool RecordManager::Export_Record_File(const std::filesystem::path& source, const std::filesystem::path& target) {
    std::error_code ec;
    // The copy goes to a name of its own first, so a failed copy leaves no half file behind.
    std::filesystem::path part = target;
    part += ".part";
    // An empty source, as passed when no drive is known, fails here before anything is copied.
    bool ok = !source.empty() && std::filesystem::is_regular_file(source, ec) &&
              std::filesystem::copy_file(source, part, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
    if (ok) {
        // The part file lies in the target's own folder, so the rename need not cross volumes and
        // the target name appears only after a full copy.
        std::filesystem::rename(part, target, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(part, ec);
        s_.notifier.Show("Export error!");
    }
    return ok;
}

std::string RecordManager::ExportName(const RecordData& r) {
    char text[64];
    // Dashes replace the colons of the time, which Windows does not allow in file names.
    std::snprintf(text, sizeof text, "%04ld-%02d-%02d_%02d-%02d-%02d", static_cast<long>(r.Year), r.Month, r.Day, r.Hour % 100,
                  r.Minute % 100, r.Second % 100);
    std::string name = text;
    // Kinds 0 and 1 are received, 2 and 3 transmitted; a local or unknown kind gets no suffix.
    if (r.Kind == 0 || r.Kind == 1) name += "_RX";
    if (r.Kind == 2 || r.Kind == 3) name += "_TX";
    return name;
}

int RecordManager::ExportAll(const std::filesystem::path& folder) {
    int copied = 0;
    std::set<std::string> used;
    for (const RecordData& r : list_.RecordList) {
        const std::string base = ExportName(r);
        std::string name = base + ".mp3";
        std::error_code ec;
        // Records of the same second and suffix get a number from 2 on: a second
        // "2024-03-05_14-07-09_RX" is saved with "_2" before ".mp3". The set also reserves names
        // whose copy failed, which a look at the folder would miss.
        for (int n = 2; used.count(name) != 0 || std::filesystem::exists(folder / name, ec); ++n) {
            name = base + "_" + std::to_string(n) + ".mp3";
        }
        used.insert(name);
        const auto source = RecordFilePath(r);
        // A failed copy is reported and left out of the count, and the loop goes on with the next
        // record.
        if (Export_Record_File(source.value_or(std::filesystem::path()), folder / name)) ++copied;
    }
    return copied;
}

bool RecordManager::NumberBoxKeyPasses(char32_t c) {
    if (c > 127) return false;
    // Of the printable characters only digits pass; control codes such as backspace pass too, so
    // editing keeps working.
    if (c >= 32 && c <= 126) return c >= '0' && c <= '9';
    return true;
}

void RecordManager::OrderRange(std::string& low, std::string& high) {
    // Unreadable text becomes 0 for the low box and 999999 for the high one, then the two are put
    // in order: "50" and "10" become "10" and "50".
    const long lo = NumberOf(low).value_or(0);
    const long hi = NumberOf(high).value_or(999999);
    low = std::to_string(std::min(lo, hi));
    high = std::to_string(std::max(lo, hi));
}

}  // namespace k230r
