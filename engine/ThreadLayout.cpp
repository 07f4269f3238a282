#include "ThreadLayout.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "ThreadHeaders.h"
#include "ThreadTree.h"

namespace logven::engine {

namespace {

constexpr std::uint32_t kNone = ThreadLayout::kNone;

// The headers' arrays, reordered in step.
struct Columns {
  std::vector<std::uint64_t>& places;
  std::vector<std::uint32_t>& keys;
  std::vector<std::uint32_t>& parents;
  std::vector<std::uint32_t>& carried;
};

// Posts answer only posts of their own group: the groups are put one after another in their order
// (collection order kept within each) and laid out one at a time. Gives where each group begins, and
// its end last.
std::vector<std::uint32_t> GatherGroups(Columns c) {
  const std::size_t n = c.keys.size();
  std::uint32_t groups = 0;
  for (const std::uint32_t key : c.keys) groups = std::max(groups, GroupOfKey(key) + 1);
  std::vector<std::uint32_t> begin(groups + 1, 0);
  for (const std::uint32_t key : c.keys) ++begin[GroupOfKey(key) + 1];
  for (std::uint32_t g = 0; g < groups; ++g) begin[g + 1] += begin[g];
  bool gathered = true;  // as a log of one RNo a file gives them, mostly
  for (std::size_t i = 1; i < n && gathered; ++i) gathered = GroupOfKey(c.keys[i - 1]) <= GroupOfKey(c.keys[i]);
  if (gathered) return begin;
  std::vector<std::uint32_t> to(n), next(begin.begin(), begin.end() - 1);
  for (std::size_t i = 0; i < n; ++i) to[i] = next[GroupOfKey(c.keys[i])]++;
  // Each column on its own through one spare array: the headers of a log whose RNos alternate go to
  // far places, and a column read in order is far quicker than the columns swapped header by header.
  {
    std::vector<std::uint64_t> moved(n);
    for (std::size_t i = 0; i < n; ++i) moved[to[i]] = c.places[i];
    c.places.swap(moved);
  }
  std::vector<std::uint32_t> moved(n);
  for (std::vector<std::uint32_t>* column : {&c.keys, &c.parents, &c.carried}) {
    for (std::size_t i = 0; i < n; ++i) moved[to[i]] = (*column)[i];
    column->swap(moved);
  }
  return begin;
}

// The threads of one group after another: headers [b, e) of the columns, in collection order. Its
// arrays are kept from one group to the next.
class GroupLayout {
 public:
  explicit GroupLayout(Columns c) : c_(c), firstOf_(kMessageNumbers), stampOf_(kMessageNumbers, 0) {}

  // Lays out the group in place (stamp: a number of its own, above 0); appends its tops (as nodes).
  void Run(std::uint32_t b, std::uint32_t e, std::uint32_t stamp, std::vector<std::uint32_t>& tops) {
    stamp_ = stamp;
    b_ = b;
    m_ = e - b;
    Link();
    Walk();
    Place(tops);
  }

 private:
  std::uint32_t Number(std::uint32_t i) const { return NumberOfKey(c_.keys[b_ + i]); }

  // Each header's parent: the first header of its group with the parent's number; the answers to each
  // header that is the first of its number, in collection order.
  void Link() {
    for (std::uint32_t i = 0; i < m_; ++i) {
      const std::uint32_t n = Number(i);
      if (stampOf_[n] != stamp_) {
        stampOf_[n] = stamp_;
        firstOf_[n] = i;
      }
    }
    parentOf_.assign(m_, kNone);
    kidBegin_.assign(m_ + 1, 0);
    for (std::uint32_t i = 0; i < m_; ++i) {
      const std::uint32_t p = c_.parents[b_ + i];
      if (p < kMessageNumbers && stampOf_[p] == stamp_) {
        parentOf_[i] = firstOf_[p];
        ++kidBegin_[parentOf_[i] + 1];
      }
    }
    for (std::uint32_t i = 0; i < m_; ++i) kidBegin_[i + 1] += kidBegin_[i];
    kids_.resize(kidBegin_[m_]);
    fill_.assign(kidBegin_.begin(), kidBegin_.end() - 1);
    std::vector<std::uint32_t>& fill = fill_;
    for (std::uint32_t i = 0; i < m_; ++i)
      if (parentOf_[i] != kNone) kids_[fill[parentOf_[i]]++] = i;
  }

  // The threads as BuildReplyTree takes them: from each header not taken yet, climbed to its top,
  // breadth first; each number's answers go to the first of its headers walked.
  void Walk() {
    passed_.assign(m_, 0);
    taken_.assign(m_, 0);
    done_.assign(m_, 0);
    std::vector<std::uint8_t>& taken = taken_;
    std::vector<std::uint8_t>& done = done_;
    order_.clear();
    order_.reserve(m_);
    childBegin_.assign(m_, 0);
    childCount_.assign(m_, 0);
    groupTops_.clear();
    for (std::uint32_t i = 0; i < m_; ++i) {
      if (taken[i]) continue;
      // The climb of FindStartPost: the first header of each parent number, until a number the group
      // lacks or a header passed already.
      std::uint32_t top = i;
      passed_[top] = i + 1;
      while (parentOf_[top] != kNone && passed_[parentOf_[top]] != i + 1) {
        top = parentOf_[top];
        passed_[top] = i + 1;
      }
      groupTops_.push_back(top);
      taken[top] = 1;
      order_.push_back(top);
      for (std::size_t next = order_.size() - 1; next < order_.size(); ++next) {
        const std::uint32_t post = order_[next];
        const std::uint32_t first = firstOf_[Number(post)];
        if (done[first] || kidBegin_[first] == kidBegin_[first + 1]) continue;
        done[first] = 1;
        childBegin_[post] = static_cast<std::uint32_t>(order_.size());
        for (std::uint32_t k = kidBegin_[first]; k < kidBegin_[first + 1]; ++k)
          if (!taken[kids_[k]]) {
            taken[kids_[k]] = 1;
            order_.push_back(kids_[k]);
          }
        childCount_[post] = static_cast<std::uint32_t>(order_.size()) - childBegin_[post];
      }
    }
    // The answers of each post in the order of report: by number; of equal numbers the one taken later.
    for (std::uint32_t post = 0; post < m_; ++post) {
      if (childCount_[post] < 2) continue;
      std::uint32_t* first = order_.data() + childBegin_[post];
      std::uint32_t* last = first + childCount_[post];
      std::reverse(first, last);
      const auto before = [&](std::uint32_t a, std::uint32_t z) { return Number(a) < Number(z); };
      if (last - first > 16) {
        std::stable_sort(first, last, before);
        continue;
      }
      for (std::uint32_t* p = first + 1; p < last; ++p)  // a few answers: sorted in place, no buffer
        for (std::uint32_t* q = p; q > first && before(q[0], q[-1]); --q) std::swap(q[0], q[-1]);
    }
    std::sort(groupTops_.begin(), groupTops_.end(),
              [&](std::uint32_t a, std::uint32_t z) { return Number(a) != Number(z) ? Number(a) < Number(z) : a < z; });
  }

  // The layout: thread after thread, each breadth first; the columns of [b, e) become the nodes'.
  void Place(std::vector<std::uint32_t>& tops) {
    // The walk's arrays, done with, take the layout.
    std::vector<std::uint32_t>& record = parentOf_;
    std::vector<std::uint32_t>& parentNode = passed_;
    std::vector<std::uint32_t>& childNode = kids_;
    childNode.resize(m_);
    std::uint32_t next = 0;
    for (const std::uint32_t top : groupTops_) {
      tops.push_back(b_ + next);
      record[next] = top;
      parentNode[next] = kNone;
      for (std::uint32_t node = next++; node < next; ++node) {
        const std::uint32_t r = record[node];
        childNode[node] = b_ + next;
        for (std::uint32_t k = 0; k < childCount_[r]; ++k) {
          record[next] = order_[childBegin_[r] + k];
          parentNode[next++] = b_ + node;
        }
      }
    }
    places_.assign(c_.places.begin() + b_, c_.places.begin() + b_ + m_);
    std::vector<std::uint32_t>& carried = fill_;
    carried.assign(c_.carried.begin() + b_, c_.carried.begin() + b_ + m_);
    const std::vector<std::uint64_t>& places = places_;
    for (std::uint32_t node = 0; node < m_; ++node) {
      c_.places[b_ + node] = places[record[node]];
      c_.carried[b_ + node] = carried[record[node]];
      c_.keys[b_ + node] = parentNode[node];
      c_.parents[b_ + node] = childNode[node];
    }
  }

  Columns c_;
  std::vector<std::uint32_t> firstOf_;  // by number: the first header with it (where stampOf_ is this group's)
  std::vector<std::uint32_t> stampOf_;
  std::uint32_t stamp_ = 0;
  std::uint32_t b_ = 0, m_ = 0;
  std::vector<std::uint32_t> parentOf_, kidBegin_, kids_, passed_, fill_;
  std::vector<std::uint8_t> taken_, done_;
  std::vector<std::uint32_t> order_, childBegin_, childCount_, groupTops_;
  std::vector<std::uint64_t> places_;
};

}  // namespace

ThreadLayout LayOutThreads(std::vector<std::uint64_t> places, std::vector<std::uint32_t> keys,
                           std::vector<std::uint32_t> parents, std::vector<std::uint32_t> carried) {
  Columns c{places, keys, parents, carried};
  const std::vector<std::uint32_t> begin = GatherGroups(c);
  const std::size_t groups = begin.size() - 1;
  // The groups are apart: laid out at once on the cores (each in its own stretch of the columns).
  std::vector<std::vector<std::uint32_t>> topsOf(groups);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    GroupLayout layout(c);
    for (std::size_t g; (g = next++) < groups;)
      if (begin[g] < begin[g + 1]) layout.Run(begin[g], begin[g + 1], static_cast<std::uint32_t>(g + 1), topsOf[g]);
  };
  const std::size_t helpers =
      std::min<std::size_t>({std::max(std::thread::hardware_concurrency(), 1u) - 1, 3, groups > 0 ? groups - 1 : 0});
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  ThreadLayout out;
  for (auto& tops : topsOf) out.tops.insert(out.tops.end(), tops.begin(), tops.end());
  // The keys now hold each node's parent, the parents where its answers begin.
  out.places = std::move(places);
  out.parents = std::move(keys);
  out.childBegin = std::move(parents);
  out.carried = std::move(carried);
  return out;
}

}  // namespace logven::engine
