#include "codec/bqc/bqc.h"

namespace kelto::codec::bqc {

namespace {

constexpr std::string_view kInvalid = "无效半全场号码";

class Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override { return New(); }
};

}  // namespace

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  return sfc::ReadDs(text, Len(), false, kInvalid);
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  return sfc::ReadFs(text, Len(), kInvalid);
}

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { codes::RegisterCode(8, std::make_shared<Driver>()); }

}  // namespace kelto::codec::bqc
