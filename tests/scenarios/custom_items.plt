# offscreen: the item creator turns a sample picture into a custom item (the file browser answered by pick): it is saved, listed in the catalogue, placed, and rests on its traced outline; a custom person is built from nine pictures and stands in the world
scene ItemEditor
frames 3
# The sandbox's tasks stay out of the editor.
expect count Missions == 0
screenshot creator_menu.png
ui click Editor/Menu/NewItem
frames 1
ui click Editor/Samples/List/Viewport/Content/PlankSample
pick assets/creator_samples/Star.png
ui click Editor/Item/Picture
frames 2
ui type Editor/Item/Name Star
ui type Editor/Item/Description "A wooden star"
ui click Editor/Item/AddBox
frames 2
screenshot creator_shapes.png
ui click Editor/Item/Trace
ui expect Editor/Item/Trace on == true
frames 2
screenshot creator_item.png
# Tried out: the copy falls onto the ground and rests on the star's outline, not on the plank's thin box.
ui click Editor/Item/Test
ui expect Editor/Back visible == true
step 3
expect count Plank == 1
expect Plank position.y near 0.55 0.08
screenshot creator_test.png
ui click Editor/Back
frames 2
expect count Plank == 0
ui click Editor/Item/Save
frames 2
ui expect Dialogues/Information visible == true
ui click Dialogues/Information/Positive
frames 1
# Saving again under the same name asks first; "no" keeps the file.
ui click Editor/Item/Save
frames 1
ui expect Dialogues/Information visible == true
ui click Dialogues/Information/Negative
frames 1
ui click Editor/Item/Close
frames 1
ui click Dialogues/Information/Positive
frames 2
ui expect Editor/Menu/List/Viewport/Content/StarRow visible == true

# A person from the nine pictures of a green-skinned one.
ui click Editor/Menu/NewPerson
frames 1
pick assets/creator_samples/person/Head.png
ui click Editor/Person/Part0
ui click Editor/Slot/Picture
frames 2
ui click Editor/Slot/Close
pick assets/creator_samples/person/UpperBody.png
ui click Editor/Person/Part1
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/MiddleBody.png
ui click Editor/Person/Part2
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/LowerBody.png
ui click Editor/Person/Part3
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/Arm.png
ui click Editor/Person/Part4
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/Hand.png
ui click Editor/Person/Part5
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/Leg.png
ui click Editor/Person/Part6
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/Knee.png
ui click Editor/Person/Part7
ui click Editor/Slot/Picture
frames 2
pick assets/creator_samples/person/Foot.png
ui click Editor/Person/Part8
ui click Editor/Slot/Picture
frames 2
ui click Editor/Slot/Close
ui type Editor/Person/Name Greenling
frames 1
screenshot creator_person.png
ui click Editor/Person/Test
step 2
expect count Human == 1
screenshot creator_person_test.png
ui click Editor/BackPerson
frames 2
ui click Editor/Person/Save
frames 2
ui click Dialogues/Information/Positive
frames 1
ui expect Editor/Menu/List/Viewport/Content/GreenlingRow visible == false

# Both are in a world's catalogue and are placed from it.
scene Ground
frames 3
catalogue mode 0
frames 1
catalogue tab Props
ui click Catalogue/Panel/ListProps/Viewport/Content/StarCustomCell
pointer down 0 3
frames 1
pointer up 0 3
step 3
expect count Plank == 1
expect Plank position.y near 0.55 0.08
catalogue tab Entity
ui click Catalogue/Panel/ListEntity/Viewport/Content/GreenlingCustomCell
pointer down 4 2
frames 1
pointer up 4 2
step 3
expect count Human == 1
screenshot creator_placed.png
# Dragged out of the catalogue, the person is carried in its own pictures.
catalogue mode 1
catalogue tab Entity
frames 1
ui hold Catalogue/Panel/ListEntity/Viewport/Content/GreenlingCustomCell 420 -160
frames 2
expect count PeoplePreview == 1
screenshot creator_person_drag.png
ui release
frames 2
expect count PeoplePreview == 0
expect count Human == 2

# Back in the editor: the star is hidden from the catalogue with its toggle.
scene ItemEditor
frames 3
ui expect Editor/Menu/List/Viewport/Content/StarRow/Shown on == true
ui click Editor/Menu/List/Viewport/Content/StarRow/Shown
frames 1
ui expect Editor/Menu/List/Viewport/Content/StarRow/Shown on == false
screenshot creator_list.png
# Opened for editing: the creator with the saved item, the sample list gives way.
ui click Editor/Menu/List/Viewport/Content/StarRow/Edit
frames 2
ui expect Editor/ItemEditing visible == true
ui expect Editor/Samples visible == false
ui expect Editor/Menu visible == false
ui expect Editor/Item/Name text == Star
screenshot creator_edit_item.png
ui click Editor/Item/Close
frames 1
ui click Dialogues/Information/Positive
frames 2
ui expect Editor/Menu visible == true
ui click Editor/Menu/List/Viewport/Content/GreenlingRow/Edit
frames 2
ui expect Editor/PersonEditing visible == true
ui expect Editor/Templates visible == false
screenshot creator_edit_person.png

# The world's catalogue leaves the hidden star out.
scene Ground
frames 3
catalogue tab Props
ui expect Catalogue/Panel/ListProps/Viewport/Content/StarCustomCell visible == false
expect errors == 0
