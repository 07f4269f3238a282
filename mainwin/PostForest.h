#pragma once
// The reported posts of a NIFTY search inside their threads: every header of the files the search read
// (engine::ThreadHeaders) linked into threads by the rules of the thread-tree search and laid out for
// the tree (engine::LayOutThreads), the threads that hold a reported post shown, each reported post
// knowing its line of the result list.
//
// A search can report millions of posts, so the posts are laid out for the tree and nothing more: a
// post is its place in the layout (a node), each thread's posts together from its top, the answers of
// each post side by side in their order; a node holds where its header lies, its parent, where its
// answers begin and its result line, 20 bytes in all, in the arrays the headers came in. What a post
// says is read from its file when it is shown.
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

  // The threads of every header. Each reported post takes its header: the first header with the same
  // first line that no post took before it (inFileOrder: the posts come in the order of their files, as
  // a keyword search reports them, and the headers are walked once). The threads that hold a reported
  // post are shown.
  PostForest(engine::ThreadHeaders headers, const std::vector<Reported>& reported, bool inFileOrder);

  std::size_t topCount() const { return shownTops_.size(); }
  std::uint32_t Top(std::size_t i) const { return shownTops_[i]; }
  std::uint32_t ChildCount(std::uint32_t node) const;
  std::uint32_t Child(std::uint32_t node, std::uint32_t i) const { return childBegin_[node] + i; }
  std::uint32_t Parent(std::uint32_t node) const { return parent_[node]; }  // kNone for a top
  std::uint32_t RowOf(std::uint32_t node) const;                            // among its siblings
  // The result list's line of a reported post; none for a post that was not reported.
  std::optional<std::uint32_t> ResultRow(std::uint32_t node) const {
    return resultRows_[node] == kNone ? std::nullopt : std::optional<std::uint32_t>(resultRows_[node]);
  }
  const std::string& PathOf(std::uint32_t node) const { return paths_[places_[node] >> kOffsetBits]; }
  std::uint64_t PlaceOf(std::uint32_t node) const { return places_[node] & ((std::uint64_t{1} << kOffsetBits) - 1); }
  // The Shift-JIS text a node's place is in when it is not its file's own bytes (an archive's member, a
  // log in another encoding); null for a file read in place.
  const engine::ThreadHeaders::Copy* CopyOf(std::uint32_t node) const;

  std::size_t nodeCount() const { return places_.size(); }
  // Reported posts that found their header (all of them, unless a file changed since the search).
  std::size_t placedCount() const { return placed_; }

 private:
  static constexpr int kOffsetBits = engine::ThreadHeaders::kOffsetBits;

  std::vector<std::uint64_t> places_;
  std::vector<std::uint32_t> parent_, resultRows_;
  // Where each node's answers begin. The layout places each node's answers right after those of the
  // node before it, so a node's count is where the next one's begin, less one where a thread begins.
  std::vector<std::uint32_t> childBegin_;
  std::vector<std::uint32_t> tops_;       // the top of each thread, in the order of the layout
  std::vector<std::uint32_t> shownTops_;  // those whose thread holds a reported post
  std::vector<std::string> paths_;
  std::vector<engine::ThreadHeaders::Copy> copies_;  // in the order of their files
  std::size_t placed_ = 0;
};

}  // namespace logven::mainwin
