#pragma once

namespace selvane::keldwyn::cloud {

// The ways a player could sign in; only the guest has a method.
enum class AuthMethodType { None = 0, Guest = 1, GooglePlayGames = 2, GameCenter = 3, Facebook = 4 };

}  // namespace selvane::keldwyn::cloud
