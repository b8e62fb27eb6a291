#include "core/scheme/SchemeObjectStream.h"

#include "core/common/ByteStream.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/TrendLabel.h"

namespace lir {

namespace {

template <class T>
std::unique_ptr<TvxSchemeObject> make() {
  return std::make_unique<T>();
}

const TSchemeObjectClass kClasses[] = {
    {skArrow, TvxArrow::StaticClassName(), make<TvxArrow>},
    {skTrendLabel, TvxTrendLabel::StaticClassName(), make<TvxTrendLabel>},
    {skImage, TvxImage::StaticClassName(), make<TvxImage>},
};

}  // namespace

const TSchemeObjectClass* ClassForKind(int kind) {
  for (const TSchemeObjectClass& c : kClasses) {
    if (c.kind == kind) return &c;
  }
  return nullptr;
}

std::unique_ptr<TvxSchemeObject> ReadSchemeObject(ByteReader& in) {
  const TSchemeObjectClass* cls = ClassForKind(in.i16());
  if (cls == nullptr) throw ESchemeError(kUnknownSchemeObject);
  // Owned from the start, so an object whose record fails halfway is freed
  // on the way out.
  std::unique_ptr<TvxSchemeObject> object = cls->create();
  if (!object->LoadFromStream(in)) return nullptr;
  return object;
}

}  // namespace lir
