// PLACEHOLDER: replaced by its owner.
namespace {
[[maybe_unused]] int placeholder = 0;
}  // namespace
