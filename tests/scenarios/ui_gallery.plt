# offscreen: the UI gallery with every widget kind, driven as a player would; ends in a screenshot
scene UiGallery
frames 2

# A click through the input layer at the button's centre, then one by object path.
pointer screen move 240 148
pointer screen down 240 148
frames 1
pointer screen up 240 148
frames 1
ui expect Gallery/Panel/ClickCount text == "Clicks: 1"
ui click Gallery/Panel/Button
ui expect Gallery/Panel/ClickCount text == "Clicks: 2"

# Typing "12a" into the whole-number field keeps "12".
ui click Gallery/Panel/IntegerField
text 12a
frames 2
ui expect Gallery/Panel/IntegerField text == 12
key Return
frames 2

# The slider's track is 280 wide: pressed at its middle (50) and dragged 84 right gives 80.
ui drag Gallery/Panel/Slider 84 0
ui expect Gallery/Panel/Slider value == 80
frames 2
ui expect Gallery/Panel/SliderValue text == "Slider: 80"

# Dragging the list up scrolls it away from the top.
ui drag Gallery/Panel/ScrollView 0 150
frames 10
ui expect Gallery/Panel/ScrollView value < 0.9

# The toggle flips off and on again; the dropdown opens and takes "High".
ui click Gallery/Panel/Toggle
ui expect Gallery/Panel/Toggle on == false
ui click Gallery/Panel/Toggle
ui expect Gallery/Panel/Toggle on == true
ui click Gallery/Panel/Dropdown
ui click "Gallery/Dropdown List/Content/Item 2: High"
ui expect Gallery/Panel/Dropdown text == High

# A finger holds the joystick 60% right and 40% up of its radius (90 px) while the picture is taken.
touch screen begin 0 1090 540
frames 1
touch screen move 0 1144 504
frames 2
ui expect Gallery/Panel/StickValue text == "Stick: 0.60, 0.40"
screenshot ui_gallery.png
golden ui_gallery.png tests/platform/ui/golden/ui_gallery.png
