/*
 * Answers one backend request at a time: Handle applies the checks that need no store, Carry
 * resolves the session ticket to a player and runs the operation, and the result leaves as a
 * WireAnswer. Bodies are decoded before the store is touched, so a malformed request writes
 * nothing. Store failures travel as StoreError exceptions and become an answer in Handle. The
 * armed faults are the only state that changes here, under their own mutex.
 */
#include "services/core/BackendCore.h"

#include <cctype>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "services/backend/Limits.h"

namespace svc {
namespace {

WireAnswer Refuse(BackendCode code, std::string message) {
    return wire::ErrorAnswer(BackendError::Make(code, std::move(message)));
}

// Accounts and sessions are stored under this hash, so sign-in and later lookups must compute it
// the same way; changing it would orphan the stored rows.
std::string HashOf(std::string_view text) {
    return eng::ToHex(eng::Sha256(eng::AsBytes(text)));
}

// The ticket of "Bearer <64 lower-case hex digits>"; none for anything else.
std::optional<std::string_view> TicketOf(std::string_view authorization) {
    // Written in lower case because each header character is lowered before the comparison, so
    // "BEARER " and "Bearer " both match.
    constexpr std::string_view kScheme = "bearer ";
    // The exact length comes first, so the loop below can index the header without running past
    // its end. For 64 digits that is 7 + 64 = 71 characters.
    if (authorization.size() != kScheme.size() + 2 * kTicketBytes) return std::nullopt;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != kScheme[i]) return std::nullopt;
    // Still a view into the header, valid only as long as the caller's text.
    const auto ticket = authorization.substr(kScheme.size());
    for (const char c : ticket)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return ticket;
}

// Statistics whose stored value only ever rises; every other statistic keeps its last value.
bool KeepsHighest(std::string_view name) {
    // The flag reaches Store::UpdateStatistics, which compares in SQL: with 12 stored, an update
    // to 9 leaves 12 here but would store 9 for another name.
    return name == "AdventureMaxLevel";
}

// Null when the body decoded; otherwise it points into d, which must outlive its use.
template <class T>
const BackendError* Refusal(const wire::Decoded<T>& d) {
    return std::get_if<BackendError>(&d);
}

}  // namespace

// A null clock falls back to the system clock, so the clock needs no check later; a null store is
// kept, and Handle tests for it.
BackendCore::BackendCore(std::unique_ptr<Store> s, std::shared_ptr<const eng::Clock> c)
    : store(std::move(s)), clock(c ? std::move(c) : std::make_shared<eng::SystemClock>()) {}

BackendCore::~BackendCore() = default;

// The raw tick count is used without a cast, so the clock's time type must tick in milliseconds.
std::int64_t BackendCore::NowMs() const {
    return clock->Now().time_since_epoch().count();
}

void BackendCore::ArmFault(Operation operation, int count, int code, int delayMs) {
    std::lock_guard lock(faultMutex);
    // A count of zero or less disarms the operation.
    if (count <= 0) {
        faults.erase(operation);
    } else {
        faults[operation] = {count, code, delayMs};
    }
}

std::optional<BackendCore::Fault> BackendCore::TakeFault(Operation operation) {
    std::lock_guard lock(faultMutex);
    const auto it = faults.find(operation);
    if (it == faults.end()) return std::nullopt;
    // Copied before the entry can be erased. Armed with count 2, the first call leaves 1 and the
    // second removes the entry; the lock makes concurrent calls use up one each.
    Fault taken = it->second;
    if (--it->second.remaining <= 0) faults.erase(it);
    return taken;
}

// Does nothing without a store. A StoreError reaches the caller here, since only Handle turns one
// into an answer.
void BackendCore::ExpireAllTickets() {
    if (store) store->ExpireSessions(NowMs());
}

WireAnswer BackendCore::Handle(Operation operation, std::string_view authorization, std::string_view body) {
    // Checked before the faults, so an oversized request does not use one up.
    if (body.size() > kMaxBodyBytes)
        return Refuse(BackendCode::RequestTooLarge, "the request body is over 1 MiB");
    if (const auto fault = TakeFault(operation)) {
        // TakeFault has already released its mutex, so the delay holds up this call alone.
        if (fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
        if (fault->code != 0) {
            return wire::ErrorAnswer(BackendError::Make(fault->code, std::string(CodeName(fault->code)),
                                                        "an injected test fault"));
        }
    }
    // Tested after the faults, so an armed fault also takes effect without a store.
    if (!store) return Refuse(BackendCode::StoreFailure, "the backend's store is not available");
    try {
        return Carry(operation, authorization, body);
    } catch (const StoreError& e) {
        // The database's reason goes to the log only; the client gets a general text.
        eng::Log::Error("Backend: " + std::string(Info(operation).name) +
                        " failed in the store: " + e.what());
        return Refuse(BackendCode::StoreFailure,
                      "the backend could not reach its store; nothing was written");
    }
}

WireAnswer BackendCore::Carry(Operation operation, std::string_view authorization, std::string_view body) {
    // Read once, so the ticket check, the row timestamps and a new ticket's expiry share one
    // instant.
    const std::int64_t now = NowMs();
    std::string player;
    if (Info(operation).needsTicket) {
        const auto ticket = TicketOf(authorization);
        if (!ticket)
            return Refuse(BackendCode::NotAuthenticated, "the call needs a session ticket from a sign-in");
        // The store knows tickets by hash only, so the lookup hashes what the client sent.
        auto who = store->SessionPlayer(HashOf(*ticket), now);
        if (!who)
            return Refuse(BackendCode::InvalidSessionTicket, "the session ticket is unknown or has expired");
        player = std::move(*who);
    }

    switch (operation) {
        case Operation::SignIn: {
            const auto request = wire::ParseSignIn(body);
            if (const auto* e = Refusal(request)) return wire::ErrorAnswer(*e);
            const auto& r = std::get<wire::SignInRequest>(request);
            // Both values are drawn before the store is called, so a failed draw leaves no account
            // or session behind.
            const auto ticketBytes = eng::RandomBytes(kTicketBytes);
            const auto idBytes = eng::RandomBytes(8);
            if (!ticketBytes || !idBytes)
                return Refuse(BackendCode::StoreFailure, "the backend could not draw a session ticket");
            const std::string ticket = eng::ToHex(*ticketBytes);
            // Eight bytes give a 16-digit id. It is only a candidate: when the account already
            // exists, the store returns that player's id instead.
            std::string candidate = eng::ToHex(*idBytes);
            for (char& c : candidate)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The store gets only the ticket's hash; the plain ticket exists just in the answer
            // below.
            const auto signedIn = store->SignIn(HashOf(r.customId), r.createAccount, candidate,
                                                HashOf(ticket), now, now + kTicketLifetimeMs);
            // Happens only when the account is absent and the request did not ask to create it.
            if (!signedIn) return Refuse(BackendCode::AccountNotFound, "no account has this identifier");
            return wire::SignInAnswerOf({signedIn->playerId, signedIn->created}, ticket);
        }
        case Operation::SetDisplayName: {
            const auto name = wire::ParseDisplayName(body);
            if (const auto* e = Refusal(name)) return wire::ErrorAnswer(*e);
            store->SetDisplayName(player, std::get<std::string>(name), now);
            return wire::DisplayNameAnswer(std::get<std::string>(name));
        }
        case Operation::GetServerTime:
            return wire::ServerTimeAnswer(clock->Now());
        case Operation::ReadPlayerData:
            return wire::PlayerDataAnswer(store->ReadData(player));
        case Operation::WritePlayerData: {
            const auto data = wire::ParsePlayerData(body);
            if (const auto* e = Refusal(data)) return wire::ErrorAnswer(*e);
            if (!store->WriteData(player, std::get<PlayerData>(data), kMaxKeys, now))
                return Refuse(BackendCode::TooManyKeys, "a player holds at most 64 keys");
            return wire::DoneAnswer();
        }
        case Operation::UpdateStatistics: {
            const auto statistics = wire::ParseStatistics(body);
            if (const auto* e = Refusal(statistics)) return wire::ErrorAnswer(*e);
            // The whole batch goes to the store in one call, so it is written together or not at
            // all.
            std::vector<StatisticWrite> writes;
            for (const auto& s : std::get<std::vector<StatisticUpdate>>(statistics))
                writes.push_back({s.name, s.value, KeepsHighest(s.name)});
            store->UpdateStatistics(player, writes, now);
            return wire::DoneAnswer();
        }
        case Operation::WriteEvent: {
            const auto event = wire::ParseEvent(body);
            if (const auto* e = Refusal(event)) return wire::ErrorAnswer(*e);
            const auto& ev = std::get<wire::EventRequest>(event);
            store->WriteEvent(player, ev.name, ev.bodyJson, now);
            return wire::DoneAnswer();
        }
    }
    // Each case returns, so only an operation value outside the cases gets here.
    return Refuse(BackendCode::UnknownOperation, "no such operation");
}

}  // namespace svc
