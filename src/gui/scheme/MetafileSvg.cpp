#include "gui/scheme/MetafileSvg.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <vector>

namespace lir::gui {

QByteArray emfToSvg(std::span<const std::uint8_t> emf) {
  // The converter takes a writable buffer; it gets its own copy.
  std::vector<char> contents(emf.begin(), emf.end());
  generatorOptions options{};
  char noNameSpace[] = "";
  options.nameSpace = noNameSpace;
  options.verbose = false;
  options.emfplus = true;
  options.svgDelimiter = true;
  options.imgWidth = 0;  // the metafile's own device size
  options.imgHeight = 0;
  char* out = nullptr;
  std::size_t length = 0;
  const int converted = emf2svg(contents.data(), contents.size(), &out, &length, &options);
  QByteArray svg;
  if (converted != 0 && out != nullptr) svg = QByteArray(out, static_cast<qsizetype>(length));
  std::free(out);
  return svg;
}

QByteArray wmfToSvg(std::span<const std::uint8_t> wmf, const PlaceableWmf& header, QSize size) {
  if (size.isEmpty()) return {};
  std::vector<unsigned char> contents(wmf.begin(), wmf.end());
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  wmfAPI* api = nullptr;
  // Errors come back as the state of each call; the library is not to print.
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api != nullptr) wmf_api_destroy(api);
    return {};
  }
  QByteArray svg;
  if (wmf_mem_open(api, contents.data(), static_cast<long>(contents.size())) == wmf_E_None) {
    wmfD_Rect drawn;
    if (wmf_scan(api, 0, &drawn) == wmf_E_None) {
      // The player measures in points from the window origin; the picture
      // is the placeable box, not just what its records happen to cover.
      wmfD_Rect box;
      box.TL.x = 0;
      box.TL.y = 0;
      box.BR.x = static_cast<float>(header.box.width() * 72.0 / header.unitsPerInch);
      box.BR.y = static_cast<float>(header.box.height() * 72.0 / header.unitsPerInch);
      wmf_svg_t* device = WMF_SVG_GetData(api);
      device->out = wmf_stream_create(api, nullptr);
      device->bbox = box;
      device->width = static_cast<unsigned int>(size.width());
      device->height = static_cast<unsigned int>(size.height());
      device->flags |= WMF_SVG_INLINE_IMAGES;
      char description[] = "scheme background";
      device->Description = description;
      const bool played = wmf_play(api, 0, &drawn) == wmf_E_None;
      char* buffer = nullptr;
      unsigned long length = 0;
      // The buffer belongs to the library and goes with it below.
      wmf_stream_destroy(api, device->out, &buffer, &length);
      device->out = nullptr;
      if (played && buffer != nullptr) svg = QByteArray(buffer, static_cast<qsizetype>(length));
    }
    wmf_mem_close(api);
  }
  wmf_api_destroy(api);
  return svg;
}

}  // namespace lir::gui
