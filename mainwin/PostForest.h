#pragma once
// The reported posts of a NIFTY search inside their threads: every header of the files the search read
// (engine::ThreadHeaders) linked into threads by the rules of the thread-tree search
// (engine::BuildReplyForest), the threads that hold a reported post kept, each reported post knowing
// its line of the result list. Flat arrays of numbers only: what a post says is read from its file
// when it is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ThreadHeaders.h"

namespace logven::mainwin {

class PostForest {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  // A reported post: its line of the result list and the fingerprint of its first header line
  // (engine::HeaderLineKey), in the order of the result list.
  struct Reported {
    std::uint32_t row;
    std::uint32_t lineKey;
  };

  PostForest() = default;
  PostForest(engine::ThreadHeaders headers, const std::vector<Reported>& reported);

  std::size_t topCount() const { return tops_.size(); }
  std::uint32_t Top(std::size_t i) const { return tops_[i]; }
  std::uint32_t ChildCount(std::uint32_t node) const { return forest_.childCount[node]; }
  std::uint32_t Child(std::uint32_t node, std::uint32_t i) const { return forest_.order[forest_.childBegin[node] + i]; }
  std::uint32_t Parent(std::uint32_t node) const { return forest_.parent[node]; }  // kNone for a top
  std::uint32_t RowOf(std::uint32_t node) const { return forest_.row[node]; }      // among its siblings
  // The result list's line of a reported post; none for a post that was not reported.
  std::optional<std::uint32_t> ResultRow(std::uint32_t node) const {
    return resultRows_[node] == kNone ? std::nullopt : std::optional<std::uint32_t>(resultRows_[node]);
  }
  const std::string& PathOf(std::uint32_t node) const { return paths_[files_[node]]; }
  std::uint64_t PlaceOf(std::uint32_t node) const { return places_[node]; }
  std::int32_t RNoOf(std::uint32_t node) const { return rnos_[groups_[node]]; }

  std::size_t nodeCount() const { return places_.size(); }
  // Reported posts that found their header (all of them, unless a file changed since the search).
  std::size_t placedCount() const { return placed_; }
  const std::vector<std::uint32_t>& unreadableFiles() const { return unreadable_; }

 private:
  engine::ReplyForest forest_;
  std::vector<std::uint32_t> tops_;        // the tops of the threads that hold a reported post
  std::vector<std::uint32_t> resultRows_;  // per node
  std::vector<std::uint64_t> places_;
  std::vector<std::uint32_t> files_;
  std::vector<std::uint32_t> groups_;
  std::vector<std::int32_t> rnos_;
  std::vector<std::string> paths_;
  std::vector<std::uint32_t> unreadable_;
  std::size_t placed_ = 0;
};

}  // namespace logven::mainwin
