/*
 * Moves the program's settings between a SettingsValues structure and the values under one key of
 * the store. LoadSettings reads through Loader, which collects conversion failures instead of
 * stopping, and ReplaceFailedValues can later store defaults over the values that failed. The
 * writers each save one group of settings inside a Batch, so a group goes out in one save, and an
 * error on the way leaves the values set so far pending in memory. Names and stored forms must
 * agree between loading and writing, since some values also tell LoadSettings that their whole
 * group is present.
 */
#include "core/settings/settings_values.h"

#include "core/settings/win_ini.h"
#include "core/text/text_encoding.h"

#include <functional>

namespace vantalo {

namespace {

// Loader over one store: each Load* reads one value and converts it; a
// failure is recorded and the field keeps its default.
class Loader {
  public:
    // Both references are kept, so the store and the result must outlive the loader.
    Loader(SettingsStore& store, SettingsLoadResult& result) : store_(store), result_(result) {}

    // Looks at presence alone; a value of an unusable kind still counts as existing.
    bool Exists(const char* name) const { return store_.Find(kSettingsKey, name) != nullptr; }

    // Does not go through Convert. An absent value reads as empty and overwrites the field, so the
    // default survives only when the caller skips the call.
    void Text(const char* name, std::string& field) {
        field = DataToText(GetRegistryData(store_, kSettingsKey, name));
    }
    void List(const char* name, StringList& field) {
        field = ReadCommaText(DataToText(GetRegistryData(store_, kSettingsKey, name)));
    }
    // Each replacement is stored the way the value's writer stores it.
    void Bool(const char* name, bool& field) {
        // The replacement is built before the conversion runs, so it holds the field's default and
        // not what was read. If DataToBoolean throws, the assignment never happens and the field
        // is untouched.
        Convert(name, StoredForm(BoolToStr(field), RegDataKind::Text),
                [&](const RegData& d) { field = DataToBoolean(d); });
    }
    void Index(const char* name, int& field) {
        // Stored as decimal text, not as an integer, to match how WriteLogon writes Flag and Rank.
        Convert(name, StoredForm(std::to_string(field), RegDataKind::Text),
                [&](const RegData& d) { field = DataToIndex(d); });
    }
    void Integer(const char* name, std::int32_t& field) {
        Convert(name, StoredForm(field, RegDataKind::Integer),
                [&](const RegData& d) { field = DataToInteger(d); });
    }
    void Color(const char* name, TColor& field) {
        Convert(name, StoredForm(static_cast<std::int32_t>(field), RegDataKind::Integer),
                [&](const RegData& d) { field = static_cast<TColor>(DataToInteger(d)); });
    }
    void OptionalInteger(const char* name, std::optional<std::int32_t>& field) {
        // With no default to offer, the replacement is an empty entry of type kRegNone, which
        // ReplaceFailedValues skips. An absent value converts to 0, so the field ends up set.
        Convert(name, field ? StoredForm(*field, RegDataKind::Integer) : RegEntry{},
                [&](const RegData& d) { field = DataToInteger(d); });
    }
    // One of the names TextEncodingFromName knows, kept as stored.
    void EncodingName(const char* name, std::string& field) {
        Convert(name, StoredForm(field, RegDataKind::Text), [&](const RegData& d) {
            const std::string text = DataToText(d);
            // Throwing ConvertError here sends an unknown name down the same path as a failed
            // number or boolean.
            if (!TextEncodingFromName(text))
                throw ConvertError("'" + text + "' is not a valid text encoding");
            // Takes the name TextEncodingName gives for the encoding found, so the next save
            // writes that spelling.
            field = TextEncodingName(*TextEncodingFromName(text));
        });
    }

  private:
    // A value that does not convert is reported once and keeps its default;
    // the next save stores the default over it (ReplaceFailedValues), or the
    // user's choice when its writer runs first.
    void Convert(const char* name, RegEntry replacement,
                 const std::function<void(const RegData&)>& apply) {
        // Only ConvertError is handled; other exceptions pass through to the caller of
        // LoadSettings.
        try {
            apply(GetRegistryData(store_, kSettingsKey, name));
        } catch (const ConvertError& e) {
            SettingsLoadError error;
            error.valueName = name;
            error.message = e.what();
            // Copies the entry as it was when it failed. ReplaceFailedValues compares this copy
            // with the store to see whether the value has changed since.
            if (const RegEntry* stored = store_.Find(kSettingsKey, name)) error.failed = *stored;
            error.replacement = std::move(replacement);
            result_.errors.push_back(std::move(error));
        }
    }

    SettingsStore& store_;
    SettingsLoadResult& result_;
};

void Put(SettingsStore& store, const char* name, const RegData& value, RegDataKind kind) {
    SetRegistryData(store, kSettingsKey, value, kind, name);
}

void PutText(SettingsStore& store, const char* name, const std::string& text) {
    Put(store, name, text, RegDataKind::Text);
}
// Uses the same text form as the replacement in Loader::Bool: "-1" for true and "0" for false.
void PutBool(SettingsStore& store, const char* name, bool b) {
    PutText(store, name, BoolToStr(b));
}
void PutInt(SettingsStore& store, const char* name, std::int32_t v) {
    Put(store, name, v, RegDataKind::Integer);
}

// For values no window edits: only a missing one is written, so whatever
// the user put in the file (even while the program ran) stays.
void PutIfAbsent(SettingsStore& store, const char* name, const RegData& value, RegDataKind kind) {
    // Converts first because the store takes a raw type and bytes, whereas Put leaves that step to
    // SetRegistryData.
    const RegEntry e = StoredForm(value, kind);
    store.PutIfAbsent(kSettingsKey, name, e.type, e.bytes);
}

} // namespace

// LoadSettings compares against these exact words, so a change here must be made there too.
const char* WindowStateText(WindowStateValue s) {
    switch (s) {
    case WindowStateValue::Maximized:
        return "Maximized";
    case WindowStateValue::Minimized:
        return "Minimized";
    case WindowStateValue::Normal:
        break;
    }
    return "Normal";
}

// Related values are loaded as a group when one marker value exists; without the marker the whole
// group keeps its defaults. Inside a group the other names are not tested, so a missing text there
// becomes empty.
SettingsLoadResult LoadSettings(SettingsStore& store, const std::string& winIniPath) {
    SettingsLoadResult r;
    SettingsValues& v = r.values;
    Loader l(store, r);

    if (l.Exists("Username")) {
        // Records that the store had the value, even if it is empty and the name is then taken
        // from the ini file below.
        r.usernameStored = true;
        l.Text("Username", v.Username);
        l.Text("Channel", v.Channel);
        l.Index("Flag", v.Flag);
        l.Index("Rank", v.Rank);
        l.Bool("AutoLogin", v.AutoLogin);
    }
    if (l.Exists("colBackground")) {
        l.Color("colBackground", v.colBackground);
        l.Color("colText1", v.colText1);
        l.Color("colText2", v.colText2);
        l.Color("colPrivate", v.colPrivate);
        l.Color("colActions", v.colActions);
        l.Color("colJoins", v.colJoins);
        l.Color("colParts", v.colParts);
        l.Color("colQuits", v.colQuits);
        // WriteSettings spells this name EnableTimestamps. Both reach the same value because the
        // store ignores letter case in names.
        l.Bool("EnableTimeStamps", v.EnableTimestamps);
        l.Bool("ShowJoins", v.ShowJoins);
        l.Bool("ShowParts", v.ShowParts);
        l.Bool("ShowQuits", v.ShowQuits);
        l.Text("TimeStampFormat", v.TimeStampFormat);
        l.Text("BuddySound", v.BuddySound);
        l.Text("HiLiteSound", v.HiLiteSound);
        l.Text("MsgSound", v.MsgSound);
    }
    if (l.Exists("HostAwayText")) {
        l.Text("HostAwayText", v.HostAwayText);
        l.Text("JoinAwayText", v.JoinAwayText);
        l.Bool("JoinGameAway", v.JoinGameAway);
        l.Bool("HostGameAnn", v.HostGameAnn);
        l.Bool("AwayAnnounce", v.AwayAnnounce);
        l.Bool("HostGameAway", v.HostGameAway);
        l.Bool("GetIP", v.GetIP);
        l.Bool("ResumeAnnounce", v.ResumeAnnounce);
        l.Bool("SendAwayPriv", v.SendAwayPriv);
        l.Bool("SendAwayHiLite", v.SendAwayHiLite);
    }
    if (l.Exists("Pos1")) {
        l.Integer("Pos1", v.Pos1);
        l.OptionalInteger("Pos2", v.Pos2);
        l.OptionalInteger("Pos3", v.Pos3);
        l.Integer("Pos4", v.Pos4);
    }
    if (l.Exists("Buddies"))
        l.List("Buddies", v.Buddies);
    if (l.Exists("FntSize"))
        l.Text("FntSize", v.FntSize);
    if (l.Exists("ServerList")) {
        // The optional needs a list before List can fill it. A stored but empty list therefore
        // still leaves it set.
        v.ServerList.emplace();
        l.List("ServerList", *v.ServerList);
        l.Text("Server", v.Server);
    }
    if (l.Exists("WindowState")) {
        std::string s;
        l.Text("WindowState", s);
        // The comparison is exact, so "maximized" or an unknown word gives Normal without
        // recording an error.
        v.WindowState = s == "Maximized"   ? WindowStateValue::Maximized
                        : s == "Minimized" ? WindowStateValue::Minimized
                                           : WindowStateValue::Normal;
    }
    if (l.Exists("Blink"))
        l.Bool("Blink", v.Blink);
    if (l.Exists("Waexe"))
        l.Text("Waexe", v.Waexe);
    if (l.Exists("DisableScroll"))
        l.Bool("DisableScroll", v.DisableScroll);
    if (l.Exists("AutoReconnect"))
        l.Bool("AutoReconnect", v.AutoReconnect);
    if (l.Exists("TextEncoding"))
        l.EncodingName("TextEncoding", v.TextEncoding);
    if (l.Exists("ChatLogLines"))
        l.Integer("ChatLogLines", v.ChatLogLines);
    if (l.Exists("ReadAloud")) {
        l.Integer("ReadAloud", v.ReadAloud);
        // A number outside -1 to 2 is not a conversion failure, so it is not reported: 3 silently
        // becomes -1, while 2 stays.
        if (v.ReadAloud < -1 || v.ReadAloud > 2) v.ReadAloud = -1;
    }
    if (l.Exists("Notifications"))
        l.Bool("Notifications", v.Notifications);
    if (l.Exists("StripCodes"))
        l.Bool("StripCodes", v.StripCodes);

    // A reference, so the loads below fill the result itself.
    LobbySettings& lobby = v.Lobby;
    if (l.Exists(LobbySettings::kHttpTimeoutName))
        l.Integer(LobbySettings::kHttpTimeoutName, lobby.HttpTimeout);
    if (l.Exists(LobbySettings::kProductWebSiteName))
        l.Text(LobbySettings::kProductWebSiteName, lobby.ProductWebSite);
    if (l.Exists(LobbySettings::kServerListUrlName))
        l.Text(LobbySettings::kServerListUrlName, lobby.ServerListURL);
    if (l.Exists(LobbySettings::kAddressLookupUrlName))
        l.Text(LobbySettings::kAddressLookupUrlName, lobby.IPLookupURL);
    if (l.Exists(LobbySettings::kPageFetchHostName))
        l.Text(LobbySettings::kPageFetchHostName, lobby.PageFetchHost);
    if (l.Exists(LobbySettings::kIrcPasswordName))
        l.Text(LobbySettings::kIrcPasswordName, lobby.IRCPassword);

    // Must come after the store has been read, because the ini file's player name serves only when
    // no name was found there.
    if (v.Username.empty())
        v.Username = ReadProfileString(winIniPath, "NetSettings", "PlayerName", "");
    return r;
}

void ReplaceFailedValues(SettingsStore& store, const std::vector<SettingsLoadError>& errors) {
    SettingsStore::Batch batch(store);
    for (const SettingsLoadError& e : errors) {
        // There was no default to store, as with an unset Pos2 or Pos3.
        if (e.replacement.type == kRegNone) continue;
        const RegEntry* now = store.Find(kSettingsKey, e.valueName);
        // Replaces only what is still exactly the entry that failed. If a writer has stored the
        // user's choice meanwhile, or the value is gone, it is left alone.
        if (!now || now->type != e.failed.type || now->bytes != e.failed.bytes) continue;
        store.Put(kSettingsKey, e.valueName, e.replacement.type, e.replacement.bytes);
    }
    // Saves nothing when no change is pending. Inside an outer Batch this just lowers the depth,
    // and the outer Commit does the saving.
    batch.Commit();
}

void WriteLogon(SettingsStore& store, const SettingsValues& v) {
    SettingsStore::Batch batch(store);
    PutText(store, "Username", v.Username);
    PutText(store, "Channel", v.Channel);
    // An unset list is written as an empty one. The value then exists, so the next load sets the
    // optional.
    PutText(store, "ServerList", WriteCommaText(v.ServerList.value_or(StringList{})));
    PutText(store, "Server", v.Server);
    // Goes out as text because Loader::Index builds its replacement in that form; the two should
    // change together.
    PutText(store, "Flag", std::to_string(v.Flag));
    PutText(store, "Rank", std::to_string(v.Rank));
    PutBool(store, "AutoLogin", v.AutoLogin);
    batch.Commit();
}

// Unchanged values may be put again freely, since the store does not count them as changes.
// colBackground and HostAwayText are the markers LoadSettings tests, so they must be written along
// with their groups.
void WriteSettings(SettingsStore& store, const SettingsValues& v) {
    SettingsStore::Batch batch(store);
    PutInt(store, "colBackground", static_cast<std::int32_t>(v.colBackground));
    PutInt(store, "colText1", static_cast<std::int32_t>(v.colText1));
    PutInt(store, "colText2", static_cast<std::int32_t>(v.colText2));
    PutInt(store, "colPrivate", static_cast<std::int32_t>(v.colPrivate));
    PutInt(store, "colActions", static_cast<std::int32_t>(v.colActions));
    PutInt(store, "colJoins", static_cast<std::int32_t>(v.colJoins));
    PutInt(store, "colParts", static_cast<std::int32_t>(v.colParts));
    PutInt(store, "colQuits", static_cast<std::int32_t>(v.colQuits));
    PutBool(store, "EnableTimestamps", v.EnableTimestamps);
    PutText(store, "TimeStampFormat", v.TimeStampFormat);
    PutBool(store, "ShowJoins", v.ShowJoins);
    PutBool(store, "ShowParts", v.ShowParts);
    PutBool(store, "ShowQuits", v.ShowQuits);
    PutText(store, "BuddySound", v.BuddySound);
    PutText(store, "HiLiteSound", v.HiLiteSound);
    PutText(store, "MsgSound", v.MsgSound);
    PutText(store, "HostAwayText", v.HostAwayText);
    PutText(store, "JoinAwayText", v.JoinAwayText);
    PutBool(store, "HostGameAnn", v.HostGameAnn);
    PutBool(store, "HostGameAway", v.HostGameAway);
    PutBool(store, "GetIP", v.GetIP);
    PutBool(store, "JoinGameAway", v.JoinGameAway);
    PutBool(store, "AwayAnnounce", v.AwayAnnounce);
    PutBool(store, "ResumeAnnounce", v.ResumeAnnounce);
    PutBool(store, "SendAwayPriv", v.SendAwayPriv);
    PutBool(store, "SendAwayHiLite", v.SendAwayHiLite);
    PutText(store, "FntSize", v.FntSize);
    // WriteClose stores this list as well, so both must use the same comma text that Loader::List
    // reads.
    PutText(store, "Buddies", WriteCommaText(v.Buddies));
    PutBool(store, "Blink", v.Blink);
    PutText(store, "Waexe", v.Waexe);
    PutBool(store, "DisableScroll", v.DisableScroll);
    PutBool(store, "AutoReconnect", v.AutoReconnect);
    PutText(store, "TextEncoding", v.TextEncoding);
    PutInt(store, "ChatLogLines", v.ChatLogLines);
    PutInt(store, "ReadAloud", v.ReadAloud);
    PutBool(store, "Notifications", v.Notifications);
    PutBool(store, "StripCodes", v.StripCodes);
    batch.Commit();
}

// Touches one value and leaves the rest of the logon group as stored. LoadSettings reads it back
// only when Username exists too.
void WriteAutoLogin(SettingsStore& store, bool checked) {
    SettingsStore::Batch batch(store);
    PutBool(store, "AutoLogin", checked);
    batch.Commit();
}

void WriteClose(SettingsStore& store, const SettingsValues& v) {
    SettingsStore::Batch batch(store);
    // When the window closes maximized, the position stored earlier stays, and so does the buddy
    // list. Normal and Minimized both write them.
    if (v.WindowState != WindowStateValue::Maximized) {
        PutInt(store, "Pos1", v.Pos1);
        // An unset position is written as 0 and so comes back as a set 0 at the next load.
        PutInt(store, "Pos2", v.Pos2.value_or(0));
        PutInt(store, "Pos3", v.Pos3.value_or(0));
        PutInt(store, "Pos4", v.Pos4);
        PutText(store, "Buddies", WriteCommaText(v.Buddies));
    }
    PutText(store, "WindowState", WindowStateText(v.WindowState));
    const LobbySettings& lobby = v.Lobby;
    // A stored timeout that failed to convert still counts as present, so this call does not
    // repair it; that is left to ReplaceFailedValues. The braces refuse a narrowing conversion.
    PutIfAbsent(store, LobbySettings::kHttpTimeoutName, std::int32_t{lobby.HttpTimeout},
                RegDataKind::Integer);
    // Holds pointers to avoid copying the texts; they stay valid because the settings passed in
    // outlive the loop.
    const std::pair<const char*, const std::string*> texts[] = {
        {LobbySettings::kProductWebSiteName, &lobby.ProductWebSite},
        {LobbySettings::kServerListUrlName, &lobby.ServerListURL},
        {LobbySettings::kAddressLookupUrlName, &lobby.IPLookupURL},
        {LobbySettings::kPageFetchHostName, &lobby.PageFetchHost},
        {LobbySettings::kIrcPasswordName, &lobby.IRCPassword}};
    for (const auto& [name, text] : texts)
        PutIfAbsent(store, name, *text, RegDataKind::Text);
    batch.Commit();
}

} // namespace vantalo
