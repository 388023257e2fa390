/*
 * Connects the game to its backend: a start-up chain, delayed cloud saves and a session check on
 * resume. StartupChain waits for the ads, signs in, fetches the server date and the cloud save,
 * and hands the results out through events. Later saves are cached by SetSavePlayerData and
 * uploaded by Update once the wait is over. Backend errors that mean a lost session go through
 * OnPlayFabError to a new sign-in. Request callbacks hold a Ref rather than this, since answers
 * may come after the manager is gone.
 */
#include "game/Scripts/Cloud/CloudManager.h"

#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"
#include "game/Scripts/Cloud/Authentication/AuthenticationManager.h"
#include "game/Scripts/Utils/Constants.h"
#include "game/Scripts/Utils/Utils.h"
#include "services/backend/BackendClient.h"

namespace selvane::keldwyn::cloud {

namespace {

constexpr const char* kNoBackend = "no game backend in this run";
constexpr std::string_view kPauseDateKey = core::Constants::Player_Prefs_LastPauseDate_Key;

// A clock placed in the world comes before the system clock. Either way this is the device's time,
// not the server date that the start-up chain fetches.
eng::UtcTime DeviceUtcNow(const eng::World& world) {
    if (const auto* clock = world.Find<eng::Clock>()) return clock->Now();
    return eng::SystemClock().Now();
}

// Only these two codes call for a new sign-in; for other errors it would not be the remedy.
bool StartsNewSignIn(const svc::BackendError& error) {
    return error.Is(svc::BackendCode::NotAuthenticated) || error.Is(svc::BackendCode::InvalidSessionTicket);
}

}  // namespace

void CloudManager::Awake() {
    SceneSingleton::Awake();
    if (Instance() != this) return;  // a duplicate, about to go
    // Written at the start too, so that a resume with no pause before it in this run measures from
    // this start and not from a date an earlier run left.
    RecordPause();
    if (auto* application = GetWorld().Find<eng::Application>())
        application->OnApplicationPause.Add(this, [this](bool paused) { OnApplicationPause(paused); });
}

void CloudManager::Update() {
    currentCloudSaveTime += GetWorld().DeltaTime();
    // The timer also runs while nothing is cached, but SetSavePlayerData sets it to 0, so a save
    // waits the full CloudSaveDuration after the latest change.
    if (jsonSave.empty() || currentCloudSaveTime < CloudSaveDuration) return;
    SavePlayerData(jsonSave);
    // The cache is emptied once the request is out, whatever its answer; the next upload needs a
    // new SetSavePlayerData.
    ClearCacheSave();
}

void CloudManager::SetLoadingValue(float value) {
    loadingValue = value;
    OnLoadingUpdateEvent.Invoke(value);
}

void CloudManager::StartProcess() {
    if (StartRoutine(StartupChain()) == 0) {
        eng::Log::Error("Cloud process error: the cloud bridge is not active");
        // Without this a listener that waits for the full value would never get it, because the
        // chain that normally sends it did not start.
        SetLoadingValue(1.0f);
    }
}

// Loading goes 0.2, 0.4, 0.6, 1.0 when sign-in succeeds, and from 0.4 straight to 1.0 when it
// fails. Failures end in an event and not in a stop, so the game can go on with its local save.
eng::Routine CloudManager::StartupChain() {
    SetLoadingValue(0.2f);
    ads::GoogleMobileAdsController* adsManager = ads::GoogleMobileAdsController::Instance();
    const eng::Task<bool> adsStart = adsManager
                                         ? adsManager->StartProcess()
                                         : eng::FromResult<bool>(eng::Failure{"no ads manager in this run"});
    co_await eng::WaitFor(adsStart);
    // An ads failure is only logged and stays out of error, so it neither stops the sign-in nor
    // raises OnLoadingErrorEvent.
    if (!adsStart.Outcome().Ok()) eng::Log::Error(adsStart.Outcome().Error());
    SetLoadingValue(0.4f);

    std::string error;
    AuthenticationManager* authentication = AuthenticationManager::Instance();
    const eng::Task<void> signIn =
        authentication ? authentication->SignInAsync(AuthMethodType::Guest)
                       : eng::FromResult<void>(eng::Failure{"no sign-in manager in this run"});
    co_await eng::WaitFor(signIn);
    if (!signIn.Outcome().Ok()) {
        error = signIn.Outcome().Error();
    } else {
        SetLoadingValue(0.6f);
        // Both requests are started before either is awaited, so they overlap: answers after 2 s
        // and 3 s take about 3 s in all, not 5.
        const eng::Task<eng::UtcTime> serverDate = GetServerDate();
        const eng::Task<std::optional<core::Save>> cloudSave = FetchPlayerData();
        co_await eng::WaitFor(serverDate);
        co_await eng::WaitFor(cloudSave);
        // Both tasks have finished here, and the date's error is reported before the save's. A
        // fetched save is not handed out when the date failed, so listeners get both results or
        // neither.
        if (!serverDate.Outcome().Ok()) {
            error = serverDate.Outcome().Error();
        } else if (!cloudSave.Outcome().Ok()) {
            error = cloudSave.Outcome().Error();
        } else {
            // The save before the date, so that the clock's refresh shows the adopted save.
            if (const std::optional<core::Save>& save = cloudSave.Outcome().Value())
                OnSaveFetchedEvent.Invoke(*save);
            // Also sent when the account has no cloud save yet; only the save event is skipped
            // then.
            OnServerDateFetchedEvent.Invoke(serverDate.Outcome().Value());
        }
    }
    if (!error.empty()) {
        eng::Log::Error("Cloud process error: " + error);
        // Raised before the full loading value, so listeners know of the error by the time loading
        // ends.
        OnLoadingErrorEvent.Invoke(error);
    }
    SetLoadingValue(1.0f);
}

svc::BackendClient* CloudManager::Backend() const {
    return GetWorld().Find<svc::BackendClient>();
}

eng::Task<eng::UtcTime> CloudManager::GetServerDate() {
    eng::TaskSource<eng::UtcTime> done;
    svc::BackendClient* backend = Backend();
    if (!backend) {
        eng::Log::Error(kNoBackend);
        done.Fail(kNoBackend);
        return done.GetTask();
    }
    const eng::Ref<CloudManager> self = this;
    backend->GetServerTime(
        [done](eng::UtcTime time) {
            eng::Log::Info("Server Time: " + eng::FormatUtc(time));
            done.Complete(time);
        },
        [done, self](const svc::BackendError& error) {
            // The task fails first and the session is dealt with after. A new sign-in does not
            // repeat this request, so the caller gets the failure either way.
            eng::Log::Error(error.report);
            done.Fail(error.report);
            if (CloudManager* cloud = self.Get()) cloud->OnPlayFabError(error);
        });
    return done.GetTask();
}

// Ends in one of three ways: a save, an empty optional when the account has no record, or a
// failure when the request fails or the record cannot be read.
eng::Task<std::optional<core::Save>> CloudManager::FetchPlayerData() {
    eng::TaskSource<std::optional<core::Save>> done;
    svc::BackendClient* backend = Backend();
    if (!backend) {
        eng::Log::Error(std::string("GetPlayerSave failed: ") + kNoBackend);
        done.Fail(kNoBackend);
        return done.GetTask();
    }
    const eng::Ref<CloudManager> self = this;
    backend->ReadPlayerData(
        [done](const svc::PlayerData& data) {
            eng::Log::Info("PlayFab: FetchPlayerSave done.");
            const auto record = data.find(std::string(SaveDataKey));
            if (record == data.end()) {
                // A missing record is a success without a value, as for a new account, so the
                // start-up chain goes on and leaves the local save in place.
                done.Complete(std::optional<core::Save>());
                return;
            }
            // The local save's own reader: a damaged cloud copy never replaces progress.
            core::SaveReadResult read = core::Save::FromJson(record->second);
            if (!read) {
                const std::string message =
                    "the cloud save cannot be read (" + read.error.kind + ": " + read.error.message + ")";
                eng::Log::Error("GetPlayerSave failed: " + message);
                done.Fail(message);
                return;
            }
            done.Complete(std::move(read.save));
        },
        [done, self](const svc::BackendError& error) {
            eng::Log::Error("GetPlayerSave failed: " + error.report);
            done.Fail(error.report);
            if (CloudManager* cloud = self.Get()) cloud->OnPlayFabError(error);
        });
    return done.GetTask();
}

void CloudManager::SetSavePlayerData(std::string json) {
    jsonSave = std::move(json);
    // Restarts the wait, so a burst of saves leads to one upload, of the last one.
    currentCloudSaveTime = 0;
}

// Sends nothing itself: it ends the wait so that the next Update uploads the cached save, if there
// is one. Call it after SetSavePlayerData, which would set the timer back to 0.
void CloudManager::ForceSave() {
    currentCloudSaveTime = CloudSaveDuration;
}

void CloudManager::ClearCacheSave() {
    jsonSave.clear();
    currentCloudSaveTime = 0;
}

void CloudManager::SavePlayerData(const std::string& json) {
    svc::BackendClient* backend = Backend();
    if (!backend) {
        eng::Log::Error(std::string("Cloud save error: ") + kNoBackend);
        return;
    }
    const eng::Ref<CloudManager> self = this;
    backend->WritePlayerData(
        {{std::string(SaveDataKey), json}}, [] { eng::Log::Info("Save uploaded successfully!"); },
        [self](const svc::BackendError& error) {
            if (CloudManager* cloud = self.Get()) cloud->OnPlayFabError(error);
        });
}

void CloudManager::OnPlayFabError(const svc::BackendError& error) {
    // The failed request is not sent again after the sign-in; only the session is renewed for
    // later ones.
    if (StartsNewSignIn(error)) StartRoutine(SignInAgain());
}

eng::Routine CloudManager::SignInAgain() {
    AuthenticationManager* authentication = AuthenticationManager::Instance();
    if (!authentication) {
        eng::Log::Error("Authentication error: no sign-in manager in this run");
        co_return;
    }
    const eng::Task<void> signIn = authentication->SignInAsync(AuthMethodType::Guest);
    co_await eng::WaitFor(signIn);
    // The failure is only logged and does not go back through OnPlayFabError, so a refused sign-in
    // cannot start an endless round of new ones.
    if (!signIn.Outcome().Ok()) eng::Log::Error("Authentication error: " + signIn.Outcome().Error());
}

std::string CloudManager::GetPlayerId() const {
    const AuthenticationManager* authentication = AuthenticationManager::Instance();
    return authentication ? authentication->PlayerId() : std::string(AuthenticationManager::LocalPlayerId);
}

std::string CloudManager::FormatPauseDate(eng::UtcTime time) {
    // "yyyy-MM-ddTHH:mm:ss.000Z" without its milliseconds.
    const std::string text = eng::FormatUtc(std::chrono::floor<std::chrono::seconds>(time));
    // The first 19 characters are the date, the "T" and the time to the second. A time of
    // 10:20:30.750 is floored and ends up as "T10:20:30Z" after the date, 20 characters in all.
    return text.substr(0, 19) + "Z";
}

std::optional<eng::UtcTime> CloudManager::ParsePauseDate(std::string_view text) {
    if (text.size() != 20 || text.back() != 'Z') return std::nullopt;
    // Puts back the milliseconds that FormatPauseDate cut off, so the parser gets the full form.
    // Text of another length or without the final "Z" was turned away above.
    return eng::ParseUtc(std::string(text.substr(0, 19)) + ".000Z");
}

void CloudManager::RecordPause() {
    auto* preferences = GetWorld().Find<eng::Preferences>();
    if (!preferences) return;
    preferences->SetString(kPauseDateKey, FormatPauseDate(DeviceUtcNow(GetWorld())));
    // Flushed at once, because the system may end a paused application without further notice.
    preferences->Flush();
}

void CloudManager::OnApplicationPause(bool paused) {
    if (paused) {
        RecordPause();
        return;
    }
    // Whole seconds, as the pause was stored.
    const eng::UtcTime now = std::chrono::floor<std::chrono::seconds>(DeviceUtcNow(GetWorld()));
    // Starts as now, so a missing or unreadable pause date counts as no time away.
    eng::UtcTime reference = now;
    const auto* preferences = GetWorld().Find<eng::Preferences>();
    if (preferences && preferences->HasKey(kPauseDateKey)) {
        if (const auto pausedAt = ParsePauseDate(preferences->GetString(kPauseDateKey))) {
            eng::Log::Info("Last pause date : " + FormatPauseDate(*pausedAt));
            reference = *pausedAt;
        }
    }
    // The time away must be longer than SessionRefreshDelay; exactly that long does not refresh
    // the session.
    if (core::Utils::GetTimeDiff(reference, now) <= SessionRefreshDelay) return;
    eng::Log::Info("Session refreshed.");
    OnSessionRefreshed.Invoke();
}

}  // namespace selvane::keldwyn::cloud
